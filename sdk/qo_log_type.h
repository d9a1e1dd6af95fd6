#pragma once
// QoLogType: the levels of the SDK's own log (QoUtils::showLog). Info and Warn print only in the editor or with
// direct logging on; Error always prints.

enum class QoLogType { Info = 0, Warn = 1, Error = 2 };
