// The verse list reader on any bytes: besides no crash and no sanitizer report, every line it
// keeps follows the file format, and taking verses out keeps the position on a line.
#include "FuzzSupport.h"
#include "core/VerseList.h"
#include "platform/SystemError.h"

namespace {

bool Trimmed(QByteArrayView line) {
    return uchar(line.front()) > 32 && uchar(line.back()) > 32;
}

void CheckLine(QByteArrayView line) {
    FUZZ_CHECK(line.size() >= 6 && Trimmed(line));
    FUZZ_CHECK(line.front() != '#' && line.front() != ';');
    FUZZ_CHECK(!line.contains('\n') && !line.contains('\r') && !line.contains('\x1A'));
}

void CheckStepping(VerseList& list, bool randomly) {
    list.Randomly = randomly;
    for (int step = 0; step < 8; ++step) {
        const QString verse = list.GetVerse();
        FUZZ_CHECK(list.Position >= 0 && list.Position < std::max(list.Count(), 1));
        FUZZ_CHECK(list.GetQuote() == verse + ' ' + list.GetReference());
        step % 3 == 2 ? list.Undo() : list.Next();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VerseList list;
    try {
        list.LoadFile(FuzzInputFile(data, size));
    } catch (const SystemError&) {
        FUZZ_CHECK(list.Count() == 0);
        return 0;
    }
    for (int index = 0; index < list.Count(); ++index)
        CheckLine(list.Line(index));
    FUZZ_CHECK(list.Info.isEmpty() || list.Info.endsWith('\n'));
    CheckStepping(list, false);
    CheckStepping(list, true);
    return 0;
}
