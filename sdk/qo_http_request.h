#pragma once
// QoHttpRequest: the SDK's GET and form-POST requests as routines. A routine does nothing until it is started
// on a component (the caller chooses which); it sends through the process's HTTP client (eng::Http), waits for
// the reply in later frames, logs the outcome through the SDK's log and runs one of the callback's actions with
// the reply text or the error text. Nothing is retried.
//
// The transport rules are the client's: https:// only, plain http:// only to loopback with the setting
// "sdk.allow_loopback_http"; a refused URL (another scheme, an empty one) sends nothing and fails through
// onFail in a later frame. A status of 400 or more fails with "HTTP <status>".
//
// Logged replies have the values of "uid", "uuid" and "app_id" masked and control characters escaped.
// An action that throws is logged; it never escapes the routine. An empty action is never run.
#include "engine/net/http_client.h"
#include "engine/routine/routine.h"

#include <functional>
#include <string>

struct HttpRequestCallBack {
    std::function<void(const std::string&)> onSuccess;  // run with the reply text
    std::function<void(const std::string&)> onFail;     // run with the error text

    HttpRequestCallBack() = default;
    HttpRequestCallBack(std::function<void(const std::string&)> success, std::function<void(const std::string&)> fail)
        : onSuccess(std::move(success)), onFail(std::move(fail)) {}
};

class QoHttpRequest {
public:
    // Form fields, name and text value, sent form-encoded.
    using Form = eng::HttpForm;

    // Without a callback (the default record, both actions empty) the request only logs.
    static eng::Routine GetRequest(std::string url, HttpRequestCallBack callBack = {});
    static eng::Routine PostRequest(std::string url, Form form, HttpRequestCallBack callBack = {});
};
