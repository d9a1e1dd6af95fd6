#pragma once
// Registers the SDK's component types (the SDK component and its views) with the component registry, so the boot
// scene and the SDK's templates can name them. Called once per runtime, before the boot scene loads.

void RegisterSdkTypes();
