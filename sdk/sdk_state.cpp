/*
 * Clears the SDK's shared state holder by holder. New static state needs its own reset here, or
 * its old value carries over into the next start.
 */
#include "sdk/sdk_state.h"

#include "sdk/java_class_helper.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_agent_native_android.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"

void ResetSdkState() {
    QoUtils::ResetStatics();
    QoUtils::ResetPrivacyStatics();
    JavaClassHelper::Reset();
    QoAdAgentNativeAndroid::bridgeClass.reset();
    PlatUtils::native_channel.clear();
    QoTimer::Reset();
    QoGameAnalytics::Reset();
}
