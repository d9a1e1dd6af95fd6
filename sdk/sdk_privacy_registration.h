#pragma once
// The privacy side's scripts that scene and template files may name: "PrivacyPanel", "PrivacyWidget",
// "MoreGameWidget" (no fields) and "RecommentIcon" (fields "gameId", "gameTitle", "backGround", "txtTitle",
// "ra_speed"). Called once at start-up by the SDK's type registration.
void RegisterSdkPrivacyTypes();
