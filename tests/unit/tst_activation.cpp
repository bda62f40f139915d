/*
 * Checks the launch handoff between copies of the program: a later start encodes its launch
 * (startup id, activation token, event time) as a "show" request, which the strict IsRequest must
 * accept and the lenient Decode reads back, keeping the good fields of a damaged request. It also
 * checks how a time is taken from a startup id, the message that ends a launcher's feedback,
 * taking the launch out of the environment, how a window system is chosen and how a failure to
 * reach one is worded. EnvironmentCase undoes every environment change when each test ends.
 */
#include "platform/Activation.h"
#include "platform/WindowSystem.h"

#include <QTest>

// Lets Activation values fill data-table columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Activation)

namespace {

// Sets an environment variable for the life of the object, or unsets it for a null value.
class EnvironmentCase {
public:
    // The old value and whether the variable was set are read in the member initializers, before
    // Set changes anything, so the destructor can restore either case. A null value unsets the
    // variable, while an empty non-null one sets it empty. Name is kept only as a pointer, so it
    // must outlive the object; every use here passes a string literal.
    EnvironmentCase(const char* name, const QByteArray& value)
        : Name(name), Old(qgetenv(name)), WasSet(qEnvironmentVariableIsSet(name)) {
        Set(value, !value.isNull());
    }
    ~EnvironmentCase() { Set(Old, WasSet); }

private:
    void Set(const QByteArray& value, bool set) {
        if (set)
            qputenv(Name, value);
        else
            qunsetenv(Name);
    }
    const char* Name;
    QByteArray Old;
    bool WasSet;
};

// Rows pass {} for a field that is absent, which gives a null byte array.
Activation MakeActivation(const QByteArray& startupId, const QByteArray& token, uint32_t time) {
    Activation activation;
    activation.StartupId = startupId;
    activation.Token = token;
    activation.Time = time;
    return activation;
}

} // namespace

class TestActivation : public QObject {
    Q_OBJECT

private slots:
    void requestCarriesTheLaunch_data();
    void requestCarriesTheLaunch();
    void onlyWholeRequestsAreRequests_data();
    void onlyWholeRequestsAreRequests();
    void malformedRequestLinesAreLeftOut_data();
    void malformedRequestLinesAreLeftOut();
    void startupIdTime_data();
    void startupIdTime();
    void startupRemoveMessage_data();
    void startupRemoveMessage();
    void launchTokenLeavesTheEnvironment();
    void startTimeComesFromTheStartupId();
    void displayProblemNamesTheDisplays_data();
    void displayProblemNamesTheDisplays();
    void windowSystemChoice_data();
    void windowSystemChoice();
};

// Each row's launch must come back unchanged from Encode then Decode. The rows cover every field
// alone, none at all, and UINT32_MAX, the highest time a uint32_t holds. An empty Activation still
// encodes to a request that starts with "show\n".
void TestActivation::requestCarriesTheLaunch_data() {
    QTest::addColumn<Activation>("launch");
    QTest::newRow("everything") << MakeActivation("menu-12-host-quillon-0_TIME4096", "abc-def",
                                                  4096);
    QTest::newRow("a time only") << MakeActivation({}, {}, 123456);
    QTest::newRow("a Wayland token only") << MakeActivation({}, "wl:token/with=equals", 0);
    QTest::newRow("the largest time") << MakeActivation("id", {}, UINT32_MAX);
    QTest::newRow("nothing") << Activation();
}

void TestActivation::requestCarriesTheLaunch() {
    QFETCH(Activation, launch);
    // Checking IsRequest on bytes from Encode ties the two sides together: whatever Encode writes,
    // the strict check must accept.
    const QByteArray request = launch.Encode();
    QVERIFY(request.startsWith("show\n"));
    QVERIFY(Activation::IsRequest(request));
    QCOMPARE(Activation::Decode(request), launch);
}

// IsRequest is strict: the bytes must start with exactly "show\n" in lower case, and every later
// line must be a known key, given once, with a valid value and its own line end. A "time=12"
// without its line end, an empty line, an unknown key such as colour, or a repeated time each
// reject the whole request.
void TestActivation::onlyWholeRequestsAreRequests_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("request");
    QTest::newRow("an older copy's request") << QByteArray("show\n") << true;
    QTest::newRow("every field") << QByteArray("show\nstartup-id=a_TIME5\ntoken=t\ntime=5\n")
                                 << true;
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("one byte") << QByteArray("x") << false;
    QTest::newRow("another command") << QByteArray("hide\n") << false;
    QTest::newRow("quit") << QByteArray("quit\n") << false;
    QTest::newRow("show without its line end") << QByteArray("show") << false;
    QTest::newRow("show in capitals") << QByteArray("SHOW\n") << false;
    QTest::newRow("a blank line first") << QByteArray("\nshow\n") << false;
    QTest::newRow("a field cut off") << QByteArray("show\ntime=12") << false;
    QTest::newRow("an unknown field") << QByteArray("show\ncolour=red\n") << false;
    QTest::newRow("a field twice") << QByteArray("show\ntime=1\ntime=2\n") << false;
    QTest::newRow("a time that is no number") << QByteArray("show\ntime=12ab\n") << false;
    QTest::newRow("a control character in an id")
        << QByteArray("show\nstartup-id=a\x1b[2J\n") << false;
    QTest::newRow("a line without a key") << QByteArray("show\n=x\n") << false;
    QTest::newRow("an empty line") << QByteArray("show\n\n") << false;
    QTest::newRow("zero bytes") << QByteArray(16, '\0') << false;
}

// Anything on the guard's socket that is not a whole request of a later start brings nothing
// forward and ends no launcher's feedback.
void TestActivation::onlyWholeRequestsAreRequests() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, request);
    QCOMPARE(Activation::IsRequest(bytes), request);
}

// Decode is lenient where IsRequest is strict: it needs no "show" line, takes a last line without
// its line end, skips unknown keys and drops only a bad line. For "show\ncolour=red\ntime=7\n"
// colour is skipped and time 7 kept. Times must be plain digits within 32 bits, so -5 and
// 4294967296 (2^32) are dropped.
void TestActivation::malformedRequestLinesAreLeftOut_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<Activation>("taken");
    QTest::newRow("an older copy's request") << QByteArray("show\n") << Activation();
    QTest::newRow("unknown keys") << QByteArray("show\ncolour=red\ntime=7\n")
                                  << MakeActivation({}, {}, 7);
    // The id with a control character is dropped, and so is the token, whose line ends in a
    // carriage return.
    QTest::newRow("control characters in an id")
        << QByteArray("startup-id=a\x1b[2Jb\ntoken=t\r\n") << Activation();
    // An id may be 256 bytes long; at 257 only the id is dropped and time 5 still comes through.
    QTest::newRow("an id longer than any launcher's")
        << "startup-id=" + QByteArray(257, 'x') + "\ntime=5" << MakeActivation({}, {}, 5);
    QTest::newRow("the longest id")
        << "startup-id=" + QByteArray(256, 'x') << MakeActivation(QByteArray(256, 'x'), {}, 0);
    QTest::newRow("a time that is no number") << QByteArray("time=12ab\n") << Activation();
    QTest::newRow("a negative time") << QByteArray("time=-5\n") << Activation();
    QTest::newRow("a time past 32 bits") << QByteArray("time=4294967296\n") << Activation();
    QTest::newRow("lines without a key") << QByteArray("=x\nnothing\n\n") << Activation();
    // Bytes above 127 in a value drop that line.
    QTest::newRow("bytes beyond ASCII") << QByteArray("token=caf\xc3\xa9\n") << Activation();
    QTest::newRow("an empty request") << QByteArray() << Activation();
}

void TestActivation::malformedRequestLinesAreLeftOut() {
    QFETCH(QByteArray, request);
    QFETCH(Activation, taken);
    QCOMPARE(Activation::Decode(request), taken);
}

// The time is the run of digits after the last "_TIME" in the id, so "a_TIME1-b_TIME2" gives 2. No
// marker, no digits, anything but digits after it, or a number past 32 bits such as 99999999999
// gives 0, the value for no time.
void TestActivation::startupIdTime_data() {
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<uint>("time");
    QTest::newRow("a launcher's id")
        << QByteArray("gnome-shell-1234-host-quillon-5_TIME889977") << 889977u;
    QTest::newRow("no time") << QByteArray("kde-launcher-42") << 0u;
    QTest::newRow("the marker without digits") << QByteArray("x_TIME") << 0u;
    QTest::newRow("digits then letters") << QByteArray("x_TIME12ab") << 0u;
    QTest::newRow("the last marker counts") << QByteArray("a_TIME1-b_TIME2") << 2u;
    QTest::newRow("past 32 bits") << QByteArray("x_TIME99999999999") << 0u;
    QTest::newRow("empty") << QByteArray() << 0u;
}

void TestActivation::startupIdTime() {
    QFETCH(QByteArray, id);
    QFETCH(uint, time);
    QCOMPARE(StartupIdTime(id), time);
}

// The message quotes the id whole, blanks included, and puts a backslash before each quote and
// each backslash inside it: the id a"b\c becomes remove: ID="a\"b\\c".
void TestActivation::startupRemoveMessage_data() {
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("plain") << QByteArray("launcher-1_TIME5")
                           << QByteArray("remove: ID=\"launcher-1_TIME5\"");
    QTest::newRow("blanks stay inside the quotes")
        << QByteArray("my app") << QByteArray("remove: ID=\"my app\"");
    QTest::newRow("quote and backslash escaped")
        << QByteArray("a\"b\\c") << QByteArray("remove: ID=\"a\\\"b\\\\c\"");
}

void TestActivation::startupRemoveMessage() {
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, message);
    QCOMPARE(StartupRemoveMessage(id), message);
}

// Programs started later from this one must not present the token again; the startup id is
// left for Qt's X11 platform, which takes it out itself as it starts.
void TestActivation::launchTokenLeavesTheEnvironment() {
    // The time stays 0 here although the id carries _TIME77: taking the launch reads the variables
    // as they are, and filling the time from the id is left to StampStartTime.
    const EnvironmentCase id("DESKTOP_STARTUP_ID", "menu-1_TIME77");
    const EnvironmentCase token("XDG_ACTIVATION_TOKEN", "token-1");
    const Activation launch = TakeLaunchActivation();
    QCOMPARE(launch, MakeActivation("menu-1_TIME77", "token-1", 0));
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    QCOMPARE(qgetenv("DESKTOP_STARTUP_ID"), QByteArray("menu-1_TIME77"));
}

// Without X (the tests run offscreen) only the startup id can give the time.
void TestActivation::startTimeComesFromTheStartupId() {
    // StampStartTime fills a zero time from the startup id, 77 here, but leaves a time already
    // set, 5, as it is.
    Activation launch = MakeActivation("menu-1_TIME77", {}, 0);
    StampStartTime(launch);
    QCOMPARE(launch.Time, 77u);
    Activation timed = MakeActivation("menu-1_TIME77", {}, 5);
    StampStartTime(timed);
    QCOMPARE(timed.Time, 5u);
}

// The line names what was tried: with no platform and no DISPLAY it says DISPLAY is not set; an
// empty Wayland display name is reported as wayland-0; for "xcb;wayland" both displays are named;
// a platform's options after the colon are left out, so eglfs:fb=/dev/fb1 is named eglfs.
void TestActivation::displayProblemNamesTheDisplays_data() {
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("line");
    QTest::newRow("no DISPLAY") << ""
                                << ""
                                << ""
                                << "Quillon: cannot connect to an X display (DISPLAY is not set)";
    QTest::newRow("an X display nobody serves")
        << "xcb"
        << ":7"
        << ""
        << "Quillon: cannot connect to the X display \":7\"";
    QTest::newRow("X, then Wayland")
        << "xcb;wayland"
        << ":7"
        << "wayland-1"
        << "Quillon: cannot connect to the X display \":7\" nor to the Wayland display "
           "\"wayland-1\"";
    QTest::newRow("Wayland's default socket")
        << "wayland"
        << ""
        << ""
        << "Quillon: cannot connect to the Wayland display \"wayland-0\"";
    QTest::newRow("a platform with options")
        << "eglfs:fb=/dev/fb1"
        << ""
        << ""
        << "Quillon: cannot connect to the window system \"eglfs\"";
}

void TestActivation::displayProblemNamesTheDisplays() {
    QFETCH(QString, platforms);
    QFETCH(QString, x);
    QFETCH(QString, wayland);
    QFETCH(QString, line);
    QCOMPARE(DisplayProblem(platforms, x, wayland), line);
}

// With no platform chosen by the user, both displays give "xcb;wayland", X first and Wayland next,
// a Wayland display alone gives "wayland", and X alone leaves the variable empty so Qt's default
// applies. A platform the user set is kept whatever displays exist.
void TestActivation::windowSystemChoice_data() {
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platform");
    QTest::newRow("both: X first, Wayland next")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland alone")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland");
    QTest::newRow("X alone: Qt's default")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
    QTest::newRow("the user's choice stays") << QByteArray("wayland") << QByteArray(":0")
                                             << QByteArray("wayland-0") << QByteArray("wayland");
}

void TestActivation::windowSystemChoice() {
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platform);
    // Each variable is set, or unset for a null value, for this row only; the destructors put back
    // what the test run had.
    const EnvironmentCase platformVariable("QT_QPA_PLATFORM", chosen);
    const EnvironmentCase display("DISPLAY", x);
    const EnvironmentCase waylandDisplay("WAYLAND_DISPLAY", wayland);
    ChooseWindowSystem();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
}

// Only a core application is made, so no window system is needed to run these tests.
QTEST_GUILESS_MAIN(TestActivation)
#include "tst_activation.moc"
