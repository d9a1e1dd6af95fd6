#include "sdk/ad_agent.h"

AdAgent::AdAgent(LogTexts texts) : m_texts(texts) {}
