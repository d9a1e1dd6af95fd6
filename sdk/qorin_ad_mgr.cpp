#include "sdk/qorin_ad_mgr.h"
