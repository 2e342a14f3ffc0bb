// The host's locale setting, one value for the process, settable by tests.
#include "ViewResources.h"

#include <atomic>

namespace {
std::atomic<PMLocaleId> currentLocale{LocaleSetting::kDefaultLocale};
}

PMLocaleId LocaleSetting::GetLocale() { return currentLocale.load(); }

void LocaleSetting::SetLocale(PMLocaleId locale) { currentLocale.store(locale); }
