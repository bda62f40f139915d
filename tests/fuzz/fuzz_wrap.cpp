// The wrap with the verse font on any text: besides no crash and no sanitizer report, it only
// turns blanks into line feeds or adds line feeds where a script without blanks may break, it
// gives exactly what the rule applied character by character gives, and the layout around it
// keeps the window within the screen. The first byte chooses the limit (10 to 520 pixels), the
// rest is the text in UTF-8.
#include "FuzzSupport.h"
#include "LiteralWrap.h"
#include "core/VerseLayout.h"

namespace {

QFont VerseFont() {
    QFont font("Comic Sans MS");
    font.setPointSizeF(20);
    return font;
}

// Line feeds stand only where the text had a blank or a place to break without one.
void CheckOnlyLineFeedsAdded(const QString& text, const QString& wrapped) {
    const std::vector<bool> softBreaks = LineBreaksWithoutBlanks(text);
    qsizetype at = 0;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        FUZZ_CHECK(at <= text.size());
        if (at < text.size() && wrapped[i] == text[at]) {
            ++at;
        } else if (wrapped[i] == '\n' && at < text.size() && text[at] == ' ') {
            ++at;
        } else {
            FUZZ_CHECK(wrapped[i] == '\n' && softBreaks[at]);
        }
    }
    FUZZ_CHECK(at == text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr qsizetype LongestChecked = 200;
    if (size == 0)
        return 0;
    FuzzNeedsGuiApplication();
    const double limit = 10 + 2 * data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), size - 1);
    AutoLabel label;
    label.SetFont(VerseFont());
    label.SetText(text);
    WrapLabel(label, limit);
    CheckOnlyLineFeedsAdded(text, label.Text());
    if (text.size() <= LongestChecked)
        FUZZ_CHECK(label.Text() == LiteralWrap(label.Metrics(), text, limit));

    AutoLabel reference;
    reference.SetFont(VerseFont());
    const VerseLayout layout = LayOutVerse(label, reference, text, text.left(20), limit,
                                           {1440, 120, 0, 0}, QRect(0, 0, 1920, 1080));
    FUZZ_CHECK(layout.Box.Width <= 1920 && layout.Box.Height <= 1080);
    FUZZ_CHECK(layout.Box.Left >= 0 && layout.Box.Top >= 0);
    return 0;
}
