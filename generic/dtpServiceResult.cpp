// A server result with its outcome text, and the text writer every printable record uses.
#include "dtpServiceResult.h"

#include "dtpVORNStringUtils.h"

void dtpServiceInterface::writeText(FILE* file, const std::u16string& text) {
    if (!file) return;
    const std::string utf8 = dtpVORNStringUtils::toUTF8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), file);
}

void dtpServiceResult::print(FILE* file) const { writeText(file, toString() + u"\n"); }

std::u16string dtpServiceResult::toString() const { return u"dtpServiceResult(" + status + u")"; }
