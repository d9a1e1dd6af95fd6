#pragma once
// Read callbacks that turn the end of a config, table or dictionary read into the matching event on the
// event pool, with `sender` as the event's sender; failures are also reported (log and trace).
#include "framework/core/resource_manager.h"
#include "framework/event_component.h"
#include "framework/load_events.h"

namespace fw {

template <class Kind>
ReadDataCallbacks LoadEventCallbacks(const void* sender) {
    ReadDataCallbacks callbacks;
    callbacks.success = [sender](const std::string& assetName, float duration, const UserData& userData) {
        if (auto* events = Framework::GetComponent<EventComponent>()) {
            events->Fire(UserData(sender), LoadSuccessEventArgs<Kind>::Create(assetName, duration, userData));
        }
    };
    callbacks.failure = [sender](const std::string& assetName, const std::string& error, const UserData& userData) {
        ReportAssetFailure(assetName, error);
        if (auto* events = Framework::GetComponent<EventComponent>()) {
            events->Fire(UserData(sender), LoadFailureEventArgs<Kind>::Create(assetName, error, userData));
        }
    };
    return callbacks;
}

}  // namespace fw
