#include "sdk/qorin_ad_mgr.h"

void QorinAdMgr::ShowBanner(int) {}
void QorinAdMgr::ShowIntersititial(int) {}
void QorinAdMgr::ShowReward() {}
