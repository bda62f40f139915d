/*
 * Tests how the verse window's font travels through the font dialog, the Shift wheel and the saved
 * settings. Each test presets settings with Settings and starts a VerseWindowFixture. It then
 * either answers the dialog through SetFontDialogAnswer or sends wheel events with ShiftWheel. The
 * dialog callback sees the DialogFont the window offers, may change it, and returns whether the
 * dialog was accepted. Results are read back from the verse and reference labels, the fixture's
 * family list and index, and the settings file, so each change is checked both on screen and on
 * disk.
 */
#include "VerseWindowFixture.h"
#include "core/Hints.h"
#include "platform/IniFile.h"

#include <QWheelEvent>

namespace {

// The common settings lines, with any extra lines appended after the Hints section, such as a Font
// section for one row.
QStringList Settings(const QStringList& more = {}) {
    return QStringList{"[Options]",
                       "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                       "Localization=none",
                       "Timer=0",
                       "[Hints]",
                       "Click=0",
                       "Menu=0"} +
           more;
}

// Styles written as letters: B bold, I italic, U underline, S strikeout.
QFont Styled(QFont font, const QString& styles) {
    // The font is taken by value, so the caller's copy is unchanged. Every style missing from the
    // letters is switched off, not left as it was.
    font.setBold(styles.contains('B'));
    font.setItalic(styles.contains('I'));
    font.setUnderline(styles.contains('U'));
    font.setStrikeOut(styles.contains('S'));
    return font;
}

QString StylesOf(const QFont& font) {
    // The letters always come in the order B, I, U, S, so results compare as plain strings; for
    // example, a bold underlined font gives "BU".
    return QString(font.bold() ? "B" : "") + (font.italic() ? "I" : "") +
           (font.underline() ? "U" : "") + (font.strikeOut() ? "S" : "");
}

QString StylesOf(const DialogFont& font) {
    return QString(font.Bold ? "B" : "") + (font.Italic ? "I" : "") + (font.Underline ? "U" : "") +
           (font.StrikeOut ? "S" : "");
}

void SetStyles(DialogFont& font, const QString& styles) {
    // Does the same as Styled, but for the dialog's own font record.
    font.Bold = styles.contains('B');
    font.Italic = styles.contains('I');
    font.Underline = styles.contains('U');
    font.StrikeOut = styles.contains('S');
}

void SetFamily(VerseWindowFixture& fixture, const QString& family) {
    // Only the family changes; the size, styles and the rest of the label's font are kept.
    QFont font = fixture.VerseLabel().Font();
    font.setFamily(family);
    fixture.VerseLabel().SetFont(font);
}

void ShiftWheel(VerseWindow& form, int delta) {
    const QPointF at(10, 10);
    // angleDelta is (0, delta) with no pixel delta. By Qt's convention 120 is one notch, and a
    // positive value turns away from the user. sendEvent delivers the event at once, so its
    // effects are done when this function returns.
    QWheelEvent event(at, form.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &event);
}

} // namespace

class TestFontChoice : public QObject {
    Q_OBJECT

private slots:
    void sizeShowsWholeAndComesBackWhole_data();
    void sizeShowsWholeAndComesBackWhole();
    void everySavedSizeGivesAPanelToClick_data();
    void everySavedSizeGivesAPanelToClick();
    void colourThroughTheDialog_data();
    void colourThroughTheDialog();
    void stylesThroughTheDialog_data();
    void stylesThroughTheDialog();
    void acceptedDialogFindsTheFamilyInTheList();
    void firstSizeHintThenFontHintThenNone();
    void cancelledChangesNothing();
    void nextFontNameWraps_data();
    void nextFontNameWraps();
    void noFamiliesKeepTheFamily();
    void syncFontIndex_data();
    void syncFontIndex();
    void shiftWheelStepsOncePerNotch_data();
    void shiftWheelStepsOncePerNotch();
};

void TestFontChoice::sizeShowsWholeAndComesBackWhole_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("shown");
    QTest::newRow("49.2 shows 49") << 49.2 << 49;
    // Halves go to the even neighbour, so 48.5 gives 48 and 49.5 gives 50, while 49.2 simply gives
    // 49.
    QTest::newRow("48.5 to the even neighbour") << 48.5 << 48;
    QTest::newRow("49.5 to the even neighbour") << 49.5 << 50;
}

void TestFontChoice::sizeShowsWholeAndComesBackWhole() {
    QFETCH(double, size);
    QFETCH(int, shown);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.SetFontSize(size);
    int seen = 0;
    // The dialog sees the whole-number size and accepts it unchanged. The label and the saved Size
    // must then both equal that whole number.
    SetFontDialogAnswer([&](DialogFont& font) {
        seen = font.Size;
        return true;
    });
    fixture.MenuItem("MenuItemFont")->trigger();
    QCOMPARE(seen, shown);
    QCOMPARE(fixture.VerseLabel().Font().pointSizeF(), double(shown));
    QCOMPARE(IniFile(fixture.SettingsFile()).ReadFloat("Font", "Size", 0), double(shown));
}

void TestFontChoice::everySavedSizeGivesAPanelToClick_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("drawn");
    // Any size above 6144 is drawn and saved as 6144. Infinity counts as no number and falls to
    // 20. 33.6 passes unchanged but is saved with the digits of its single-precision value.
    QTest::newRow("the largest float") << "3.4E38"
                                       << "6144";
    QTest::newRow("1e30") << "1e30"
                          << "6144";
    QTest::newRow("100000") << "100000"
                            << "6144";
    QTest::newRow("infinity is no number") << "inf"
                                           << "20";
    QTest::newRow("the largest drawn well") << "6144"
                                            << "6144";
    QTest::newRow("500 as ever") << "500"
                                 << "500";
    QTest::newRow("33.6 as ever") << "33.6"
                                  << "33.5999984741211";
}

// A size beyond what the font engine draws well is drawn, and saved, as the largest it draws well
// (at the 96 dots per inch of the test screen), so that the panel can be seen and clicked.
void TestFontChoice::everySavedSizeGivesAPanelToClick() {
    QFETCH(QString, saved);
    QFETCH(QString, drawn);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"[Font]", "Size=" + saved}));
    VerseWindow& form = fixture.Start();
    fixture.Settle();
    QVERIFY(form.isVisible());
    // The window must be large enough to click; on failure the message prints its actual size.
    QVERIFY2(form.width() >= 100 && form.height() >= 50,
             qPrintable(QString("%1 x %2").arg(form.width()).arg(form.height())));
    // With random order off, a click in the centre must advance the position by exactly one and
    // wrap at the end of the list, which proves the panel takes clicks.
    fixture.Verses().Randomly = false;
    const int position = fixture.Verses().Position;
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.width() / 2, form.height() / 2));
    QCOMPARE(fixture.Verses().Position, (position + 1) % fixture.Verses().Count());
    // The saved Size string is read after the click and must be the clamped value.
    QCOMPARE(IniFile(fixture.SettingsFile()).ReadString("Font", "Size", QString()), drawn);
}

void TestFontChoice::colourThroughTheDialog_data() {
    QTest::addColumn<quint32>("verse");
    QTest::addColumn<quint32>("dialog");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<quint32>("chosen");
    QTest::addColumn<quint32>("result");
    // Each row gives the verse colour, the value the dialog receives, whether the answer changes
    // it, the chosen value and the resulting colour. A colour outside the dialog's table, or one
    // that is not fully opaque, reaches the dialog as 0xFFFFFF and comes back as opaque white even
    // when untouched.
    QTest::newRow("sky blue untouched") << 0xFF87CEEBu << 0xF0CAA6u << false << 0u << 0xFF87CEEBu;
    QTest::newRow("cream untouched") << 0xFFF0FBFFu << 0xF0FBFFu << false << 0u << 0xFFF0FBFFu;
    QTest::newRow("red untouched") << 0xFFFF0000u << 0x0000FFu << false << 0u << 0xFFFF0000u;
    QTest::newRow("off the table: opens and returns white")
        << 0xFF123456u << 0xFFFFFFu << false << 0u << 0xFFFFFFFFu;
    QTest::newRow("alpha below FF: opens and returns white")
        << 0x80FF0000u << 0xFFFFFFu << false << 0u << 0xFFFFFFFFu;
    QTest::newRow("navy chosen") << 0xFFFFFFFFu << 0xFFFFFFu << true << 0x800000u << 0xFF000080u;
    QTest::newRow("medium gray chosen")
        << 0xFF000000u << 0x000000u << true << 0xA4A0A0u << 0xFFA0A0A0u;
}

void TestFontChoice::colourThroughTheDialog() {
    QFETCH(quint32, verse);
    QFETCH(quint32, dialog);
    QFETCH(bool, changed);
    QFETCH(quint32, chosen);
    QFETCH(quint32, result);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.VerseLabel().SetColor(verse);
    quint32 seen = 0;
    SetFontDialogAnswer([&](DialogFont& font) {
        seen = font.Color;
        if (changed)
            font.Color = chosen;
        return true;
    });
    fixture.MenuItem("MenuItemFont")->trigger();
    QCOMPARE(seen, dialog);
    QCOMPARE(quint32(fixture.VerseLabel().Color()), result);
    // The setting holds the colour as a signed 32-bit number, so opaque white, 0xFFFFFFFF, is
    // saved as -1.
    QCOMPARE(fixture.Setting("Text"), QString::number(qint32(result)));
}

void TestFontChoice::stylesThroughTheDialog_data() {
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("result");
    // Bold, italic and underline travel both ways. Strikeout is neither offered to the dialog nor
    // taken from it, so the verse's strikeout is dropped after the dialog and a chosen strikeout
    // is ignored.
    QTest::newRow("bold and underline carried both ways") << "BU"
                                                          << "BU"
                                                          << "BU"
                                                          << "BU";
    QTest::newRow("italic chosen instead of bold") << "B"
                                                   << "B"
                                                   << "I"
                                                   << "I";
    QTest::newRow("all three chosen") << ""
                                      << ""
                                      << "BIU"
                                      << "BIU";
    QTest::newRow("strikeout chosen is ignored") << ""
                                                 << ""
                                                 << "S"
                                                 << "";
    QTest::newRow("strikeout of the verse not offered") << "IS"
                                                        << "I"
                                                        << "I"
                                                        << "I";
}

void TestFontChoice::stylesThroughTheDialog() {
    QFETCH(QString, verse);
    QFETCH(QString, dialog);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.VerseLabel().SetFont(Styled(fixture.VerseLabel().Font(), verse));
    QString seen;
    SetFontDialogAnswer([&](DialogFont& font) {
        seen = StylesOf(font);
        SetStyles(font, chosen);
        return true;
    });
    fixture.MenuItem("MenuItemFont")->trigger();
    QCOMPARE(seen, dialog);
    // The reference label takes the same styles as the verse, and the three saved flags must match
    // the result.
    QCOMPARE(StylesOf(fixture.VerseLabel().Font()), result);
    QCOMPARE(StylesOf(fixture.ReferenceLabel().Font()), result);
    const IniFile saved(fixture.SettingsFile());
    QCOMPARE(saved.ReadBool("Font", "Bold", false), result.contains('B'));
    QCOMPARE(saved.ReadBool("Font", "Italic", false), result.contains('I'));
    QCOMPARE(saved.ReadBool("Font", "Underline", false), result.contains('U'));
}

void TestFontChoice::acceptedDialogFindsTheFamilyInTheList() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.SetFontList({"Alpha", "Beta", "Gamma"});
    // Index 0 is selected first, so ending at index 1 proves the chosen family was looked up in
    // the list.
    fixture.SelectFontIndex(0);
    QString seen;
    SetFontDialogAnswer([&](DialogFont& font) {
        seen = font.Name;
        font.Name = "Beta";
        return true;
    });
    SetFamily(fixture, "Gamma");
    fixture.MenuItem("MenuItemFont")->trigger();
    // The dialog is offered the label's current family, not the selected list entry.
    QCOMPARE(seen, QString("Gamma"));
    QCOMPARE(fixture.VerseLabel().Font().family(), QString("Beta"));
    QCOMPARE(fixture.FontIndex(), 1);
    QCOMPARE(fixture.Setting("Name"), QString("Beta"));
}

void TestFontChoice::firstSizeHintThenFontHintThenNone() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    // Each accepted dialog without changes shows at most one hint: first the size hint, then the
    // font hint, and after that none. Each hint is disabled in memory and in the settings as it is
    // shown.
    SetFontDialogAnswer([](DialogFont&) { return true; });
    const auto savedHint = [&](const char* key) {
        return IniFile(fixture.SettingsFile()).ReadBool("Hints", key, true);
    };

    fixture.MenuItem("MenuItemFont")->trigger();
    QVERIFY(fixture.Bubble()->isVisible());
    QCOMPARE(fixture.Bubble()->Text, fixture.Hints().Size.Text);
    QCOMPARE(fixture.Hints().Size.Enable, false);
    QCOMPARE(fixture.Hints().Font.Enable, true);
    QCOMPARE(savedHint("Size"), false);
    QCOMPARE(savedHint("Font"), true);

    // The bubble is hidden between commands, so each visibility check sees only the latest
    // command.
    fixture.Bubble()->hide();
    fixture.MenuItem("MenuItemFont")->trigger();
    QVERIFY(fixture.Bubble()->isVisible());
    QCOMPARE(fixture.Bubble()->Text, fixture.Hints().Font.Text);
    QCOMPARE(fixture.Hints().Font.Enable, false);
    QCOMPARE(savedHint("Font"), false);

    fixture.Bubble()->hide();
    fixture.MenuItem("MenuItemFont")->trigger();
    QVERIFY(!fixture.Bubble()->isVisible());
}

// The dialog's answer edits everything and then cancels: none of it may reach the window.
void TestFontChoice::cancelledChangesNothing() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.SetFontList({"Alpha", "Beta", "Gamma"});
    SetFamily(fixture, "Gamma");
    // A fractional size is set so that any rounding done by a cancelled dialog would alter the
    // font.
    fixture.SetFontSize(33.6);
    fixture.VerseLabel().SetFont(Styled(fixture.VerseLabel().Font(), "BU"));
    fixture.VerseLabel().SetColor(0xFF87CEEB);
    fixture.SelectFontIndex(1);
    const QFont before = fixture.VerseLabel().Font();
    // With the settings file removed, any write by the window would recreate it, so its absence at
    // the end proves nothing was saved.
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    bool asked = false;
    SetFontDialogAnswer([&](DialogFont& font) {
        asked = true;
        // Every field of the dialog font is altered before returning false, so any field copied
        // back despite the cancel would show in the checks.
        font = DialogFont{"Alpha", 10, false, true, false, true, 0x0000FF};
        return false;
    });

    fixture.MenuItem("MenuItemFont")->trigger();
    QVERIFY(asked);
    QCOMPARE(fixture.VerseLabel().Font(), before);
    QCOMPARE(quint32(fixture.VerseLabel().Color()), 0xFF87CEEBu);
    QCOMPARE(fixture.FontIndex(), 1);
    // Cancelling also leaves both hints enabled and shows no bubble.
    QVERIFY(fixture.Hints().Size.Enable && fixture.Hints().Font.Enable);
    QVERIFY(!fixture.Bubble()->isVisible());
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
}

void TestFontChoice::nextFontNameWraps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("index");
    // A positive delta steps back, and any other value, zero included, steps forward. The index
    // wraps at both ends of the three families.
    QTest::newRow("away from the user: back") << 1 << 120 << 0;
    QTest::newRow("towards the user: forward") << 1 << -120 << 2;
    QTest::newRow("zero counts as towards") << 1 << 0 << 2;
    QTest::newRow("away on the first: the last") << 0 << 120 << 2;
    QTest::newRow("towards on the last: the first") << 2 << -120 << 0;
}

void TestFontChoice::nextFontNameWraps() {
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, index);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.SetFontList({"Alpha", "Beta", "Gamma"});
    fixture.SelectFontIndex(start);
    // NextFontName returns the family at the new index and leaves the index there.
    QCOMPARE(fixture.NextFontName(delta), fixture.FontFamilies()[index]);
    QCOMPARE(fixture.FontIndex(), index);
}

void TestFontChoice::noFamiliesKeepTheFamily() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    VerseWindow& form = fixture.Start();
    // With an empty family list, Shift wheel turns in either direction leave the family as it is.
    fixture.SetFontList({});
    SetFamily(fixture, "Gamma");
    ShiftWheel(form, 120);
    ShiftWheel(form, -120);
    QCOMPARE(fixture.VerseLabel().Font().family(), QString("Gamma"));
}

void TestFontChoice::syncFontIndex_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("index");
    // The search is exact and case-sensitive, and a later match overrides an earlier one. With no
    // match the index becomes 0, even though it was 1 before.
    QTest::newRow("the last exact match wins") << "Alpha" << 2;
    QTest::newRow("single match") << "Gamma" << 3;
    QTest::newRow("other letter case: no match") << "alpha" << 0;
    QTest::newRow("not installed") << "Delta" << 0;
}

void TestFontChoice::syncFontIndex() {
    QFETCH(QString, family);
    QFETCH(int, index);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    fixture.Start();
    fixture.SetFontList({"Alpha", "Beta", "Alpha", "Gamma"});
    fixture.SelectFontIndex(1);
    SetFamily(fixture, family);
    fixture.SyncFontIndex();
    QCOMPARE(fixture.FontIndex(), index);
}

// Five families, each row starting from a family name and turning the wheel with Shift held.
void TestFontChoice::shiftWheelStepsOncePerNotch_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QString>("result");
    // Deltas add up in one direction until a full notch of 120 makes one step. Turning the other
    // way drops what had gathered, so -60, 60, -60 leaves half a notch and no step. The unmatched
    // family "c" syncs to index 0, so turning away wraps to the last family, E, and turning
    // towards gives the second, B.
    QTest::newRow("one notch towards the user") << "C" << QList<int>{-120} << "D";
    QTest::newRow("one notch away") << "C" << QList<int>{120} << "B";
    QTest::newRow("three thirds of a notch") << "C" << QList<int>{-40, -40, -40} << "D";
    QTest::newRow("half a notch: no step") << "C" << QList<int>{-60} << "C";
    QTest::newRow("turning back drops the rest") << "C" << QList<int>{-60, 60, -60} << "C";
    QTest::newRow("two notches") << "C" << QList<int>{-120, -120} << "E";
    QTest::newRow("towards the user past the last") << "E" << QList<int>{-120} << "A";
    QTest::newRow("other case, away: the last") << "c" << QList<int>{120} << "E";
    QTest::newRow("other case, towards: the second") << "c" << QList<int>{-120} << "B";
}

void TestFontChoice::shiftWheelStepsOncePerNotch() {
    QFETCH(QString, family);
    QFETCH(QList<int>, deltas);
    QFETCH(QString, result);
    VerseWindowFixture fixture;
    fixture.Preset(Settings());
    VerseWindow& form = fixture.Start();
    fixture.SetFontList({"A", "B", "C", "D", "E"});
    SetFamily(fixture, family);
    // The index is pointed at the family just set, so the wheel steps from it.
    fixture.SyncFontIndex();
    for (int delta : deltas)
        ShiftWheel(form, delta);
    QCOMPARE(fixture.VerseLabel().Font().family(), result);
    // The saved Name is checked only when a step took place and the family changed.
    if (result != family)
        QCOMPARE(fixture.Setting("Name"), result);
}

QTEST_MAIN(TestFontChoice)
#include "tst_fontchoice.moc"
