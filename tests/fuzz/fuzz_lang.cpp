// The language file reader on any bytes: besides no crash and no sanitizer report, a missing key
// gives the default, values are single lines of at most 2047 characters, and an entry in a
// section after the fuzzed text is found unless the text itself has the same entry first.
#include "FuzzSupport.h"
#include "core/LanguageFile.h"

namespace {

LanguageFile Read(const QByteArray& text) {
    return LanguageFile(
        FuzzInputFile(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = FuzzBytes(data, size);
    const QString missing = "no value\n"; // no value read holds a line feed
    const QString own = Read(text).ReadString("FuzzSection", "FuzzKey", missing);
    const LanguageFile lang = Read(text + "\n[FuzzSection]\nFuzzKey = \"fuzz value\"\n");
    FUZZ_CHECK(lang.ReadString("FuzzSection", "FuzzKey", missing) ==
               (own == missing ? QString("fuzz value") : own));
    FUZZ_CHECK(lang.ReadString("interface", "no=key", "default") == "default");
    for (const char* key : {"About", "Copy", "List", "Font", "Exit"}) {
        const QString value = lang.ReadString("interface", key, key);
        FUZZ_CHECK(!value.contains('\n') && value.size() <= 2047);
    }
    return 0;
}
