#include "sdk/qo_http_request.h"

#include "engine/core/guarded_call.h"
#include "engine/net/http.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Waits for the reply of a request named `name` ("GetRequest"), logs it and runs the matching action.
eng::Routine AwaitReply(const char* name, std::string url, eng::Completion<eng::HttpReply> token,
                        HttpRequestCallBack callBack) {
    const eng::HttpCancelOnExit guard(token);
    std::optional<eng::HttpReply> reply = co_await token;
    if (!reply) reply = eng::HttpReply{0, {}, "the request was cancelled"};
    if (reply->Succeeded()) {
        QoUtils::showLog(fmt::format("{} success result:{}", name, QoLogText::MaskedText(reply->body)));
        if (callBack.onSuccess) {
            eng::GuardedCall([name] { return fmt::format("The success action of a {}", name); }, callBack.onSuccess,
                             reply->body);
        }
    } else {
        QoUtils::showLog(
            fmt::format("{} #url={} #erro:{}", name, QoLogText::MaskedText(url), QoLogText::MaskedText(reply->error)));
        if (callBack.onFail) {
            eng::GuardedCall([name] { return fmt::format("The failure action of a {}", name); }, callBack.onFail,
                             reply->error);
        }
    }
}

}  // namespace

eng::Routine QoHttpRequest::GetRequest(std::string url, HttpRequestCallBack callBack) {
    QoUtils::showLog("GetRequest #url=" + QoLogText::MaskedText(url));
    eng::Completion<eng::HttpReply> token = eng::Http::Client().Get(url);
    co_await AwaitReply("GetRequest", std::move(url), std::move(token), std::move(callBack));
}

eng::Routine QoHttpRequest::PostRequest(std::string url, Form form, HttpRequestCallBack callBack) {
    eng::Completion<eng::HttpReply> token = eng::Http::Client().PostForm(url, form);
    co_await AwaitReply("PostRequest", std::move(url), std::move(token), std::move(callBack));
}
