// SPDX-License-Identifier: GPL-3.0-or-later
// The log window as a user meets it: its menus, Save As through the dialog,
// copying, closing and showing again. Files go to the fixture's temporary
// HOME, one for the whole test case, which is also the current folder (the
// dialog's own default).
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "calendar/failure.h"
#include "tests/support/failing_flush.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/log/view_log_fm.h"

namespace chronika {

namespace {

// Drives a real log window through its menu actions, key presses and Qt's file dialog, then
// compares the bytes on disk, the window's text and the failures the fixture collected. The dialog
// is modal, so SaveAsThrough queues the test's steps on a timer before it triggers the action, and
// they run while the dialog is open. One fixture serves the whole class: init() empties its
// failure list before each test, and NewPath makes a fresh folder per call. Slots ending in _data
// supply the rows for the slot of the same name without that ending.
const QByteArray InitialHeaderLine = "BirthDate,EventDate,AgeYears,Months,Days\r\n";

// A file that cannot be opened gives "<missing>", so a comparison fails with a readable value and
// an absent file is not confused with an empty one.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// WriteOnly truncates, so the file ends up with just these bytes, and the destructor closes it
// before the caller goes on. A failed check records the failure but returns only from this helper,
// not from the test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// This object name belongs to Qt's own widget dialog, not to a platform's native one, which is why
// initTestCase turns native dialogs off.
QLineEdit* FileNameBox(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Browses to the folder, types the name into the file name box and clicks
// Save. Qt's completion list is left out: it is a popup that would take the
// keys and the click, and it is not this window's to test.
void SaveInFolder(QFileDialog& dialog, const QString& folder, const QString& name)
{
    dialog.setDirectory(folder);
    QLineEdit* box = FileNameBox(dialog);
    box->setCompleter(nullptr);
    // Ctrl+A selects the proposed name so that typing replaces it: "family" typed over
    // "Chronikalog.csv" leaves "family".
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, name);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The click goes through the dialog's own acceptance, which is where a default suffix is added
    // and an overwrite question would be asked.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
}

// Picks an entry of the "Save as type" list with the arrow keys.
void ChooseFilter(QFileDialog& dialog, const QString& filter)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const int target = types->findText(filter);
    // findText gives -1 for an unknown filter. Leaving here matters, because the second loop would
    // then press Up forever: the index stops at 0, which is still above -1.
    QVERIFY(target >= 0);
    // At most one of the two loops runs; from index 0 to target 1 it sends a single Down. Key
    // presses make the combo box emit activated as a user's choice does, which setCurrentIndex
    // would not.
    while (types->currentIndex() < target)
        QTest::keyClick(types, Qt::Key_Down);
    while (types->currentIndex() > target)
        QTest::keyClick(types, Qt::Key_Up);
}

} // namespace

// Qt Test runs the private slots: initTestCase once, then init before each test function and each
// data row, and cleanupTestCase last. The helpers above them are not slots, so they are not taken
// for tests.
class ViewLogFmTest : public QObject {
    Q_OBJECT

private:
    // Optional, so that the fixture lives from initTestCase to cleanupTestCase and not from the
    // construction of the test object.
    std::optional<testing::WidgetTestFixture> fixture_;
    // Raised by each NewPath call and not reset between tests or rows, so no folder name repeats
    // within a run.
    int cases_ = 0;

    // Finds a descendant by type and object name, and gives null if none matches, so the names
    // used in the tests must equal those the window sets.
    template <typename T>
    static T* Named(TViewLogFm& window, const char* name)
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    static QPlainTextEdit* LogControl(TViewLogFm& window)
    {
        return Named<QPlainTextEdit>(window, "CalculationLog");
    }

    // The keyboard tests need this wait, as a control has the focus only while its window is
    // active.
    static void ShowActive(TViewLogFm& window)
    {
        window.ShowLog();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Chooses File > SaveAs and runs `steps` in the dialog once it is open.
    // A second modal dialog (an overwrite question, say) is closed and named
    // in `unexpected` instead of hanging the test. False if no dialog opened.
    static bool SaveAsThrough(TViewLogFm& window, const std::function<void(QFileDialog&)>& steps,
                              QString* unexpected = nullptr)
    {
        bool opened = false;
        QTimer driver;
        QTimer watchdog;
        driver.setSingleShot(true);
        watchdog.setSingleShot(true);
        // Capturing locals by reference holds because the timers are locals too: one still pending
        // when this function returns is destroyed and cannot fire.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            steps(*dialog);
            // Armed only once the steps have returned. If they closed the dialog, no modal widget
            // is left and the watchdog does nothing.
            watchdog.start(0);
        });
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            // Each pass closes one modal widget and starts the timer again until none is left.
            // With two left open, two passes close them and a third finds nothing; the title kept
            // is that of the last one closed.
            if (QWidget* left = QApplication::activeModalWidget()) {
                if (unexpected)
                    *unexpected = left->windowTitle();
                left->close();
                watchdog.start(0);
            }
        });
        // A zero timer fires only from an event loop. Started before trigger(), it fires in the
        // loop that runs while the dialog is open, when the dialog is the active modal widget.
        driver.start(0);
        // This returns only after the dialog has closed and its answer has been handled, so
        // callers can check files and failures straight away.
        Named<QAction>(window, "SaveAs1")->trigger();
        return opened;
    }

    QString InHome(const QString& name) const { return QDir(fixture_->Home()).filePath(name); }

    // A path in a folder of its own, so no earlier file is offered for completion.
    QString NewPath(const QString& name)
    {
        // The first call gives case1/name, the second case2/name. Only the folder is made, not the
        // file; if it cannot be made, the returned path is empty.
        const QString folder = InHome(QStringLiteral("case%1").arg(++cases_));
        return QDir().mkpath(folder) ? QDir(folder).filePath(name) : QString();
    }

private slots:
    void initTestCase()
    {
        // The fixture comes first because the next line asks it for the home folder.
        fixture_.emplace();
        QVERIFY(QDir::setCurrent(fixture_->Home()));
        // The widget dialog, which the tests can drive, on every platform.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    void cleanupTestCase() { fixture_.reset(); }

    // Without this, a test that provokes a message would break the next one that expects an empty
    // list or a single message.
    void init() { fixture_->ClearFailures(); }

    void the_window_starts_hidden_at_its_designed_place()
    {
        TViewLogFm window;
        QVERIFY(!window.isVisible());
        QCOMPARE(window.objectName(), QStringLiteral("ViewLogFm"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvik Chronika Log"));
        // The designed numbers are pixels at 96 dots per inch. At 96 the window sits at (391, 101)
        // and is 275 wide; at 144 the scale is 1.5, and rounding gives (587, 152) and 413.
        const qreal scale = window.screen()->logicalDotsPerInch() / 96.0;
        QCOMPARE(window.pos(), QPoint(qRound(391 * scale), qRound(101 * scale)));
        QCOMPARE(window.width(), qRound(275 * scale));
        // The log is an editable control; the tests that type into it or press Backspace depend on
        // this.
        QVERIFY(!LogControl(window)->isReadOnly());
        QCOMPARE(window.centralWidget(), LogControl(window));
    }

    // Print alone has a shortcut (Ctrl+P, shown beside it).
    void the_menus_carry_their_captions_and_only_print_a_shortcut()
    {
        TViewLogFm window;
        auto* bar = Named<QMenuBar>(window, "MainMenu1");
        QVERIFY(bar);
        QStringList captions;
        for (QAction* menuAction : bar->actions()) {
            // The menus are flattened into one list, a title marked by a colon and followed by its
            // items, so that a single comparison covers order, captions and any unexpected
            // shortcut.
            captions << menuAction->text() + u':';
            for (QAction* item : menuAction->menu()->actions()) {
                const QString shortcut = item->shortcut().toString();
                // toString() gives the portable form of the shortcut, so the expected "Ctrl+P"
                // does not depend on the language.
                captions << (shortcut.isEmpty() ? item->text() : item->text() + u'\t' + shortcut);
            }
        }
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("&File:"), QStringLiteral("SaveAs"),
                              QStringLiteral("&Print...\tCtrl+P"), QStringLiteral("Print Pre&view..."),
                              QStringLiteral("Close"), QStringLiteral("&Edit:"), QStringLiteral("Copy"),
                              QStringLiteral("Select All")}));
    }

    void alt_f_and_alt_e_open_their_menus_with_the_focus_in_the_log_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F opens File") << int(Qt::Key_F) << QStringLiteral("File1");
        QTest::newRow("Alt+E opens Edit") << int(Qt::Key_E) << QStringLiteral("Edit1");
    }

    void alt_f_and_alt_e_open_their_menus_with_the_focus_in_the_log()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01/01/1900,01/01/1950,50,0,0"));
        ShowActive(window);
        QPlainTextEdit* log = LogControl(window);
        log->setFocus();
        QVERIFY(log->hasFocus());
        // Taken before the keys, so that the comparisons below show that neither the Alt
        // combination nor Escape left a character in the log.
        const QString before = window.LogText();

        QTest::keyClick(log, Qt::Key(key), Qt::AltModifier);
        auto* opened = window.findChild<QMenu*>(menu);
        // The menu may not be showing yet when keyClick returns; QTRY_VERIFY keeps the event loop
        // running until it is, or fails after its timeout.
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(window.LogText(), before);
        // Escape closes the menu; the keys type into the log again.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QCOMPARE(window.LogText(), before);
    }

    void the_save_dialog_proposes_chronikalog_csv_and_cancel_writes_nothing()
    {
        TViewLogFm window;
        ShowActive(window);
        QString title, name, filter, suffix;
        QStringList filters;
        // Starts as the value the check below rejects, so the test can pass only if the lambda has
        // set it.
        bool confirmsOverwrite = true;
        // The lambda only copies values out. A failed QCOMPARE inside it would return from the
        // lambda alone and let the rest of the test run on.
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            name = FileNameBox(dialog)->text();
            filters = dialog.nameFilters();
            filter = dialog.selectedNameFilter();
            suffix = dialog.defaultSuffix();
            confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            QTest::keyClick(FileNameBox(dialog), Qt::Key_Escape);
        }));
        QCOMPARE(title, QStringLiteral("Save Chronika Log"));
        QCOMPARE(name, QStringLiteral("Chronikalog.csv"));
        QCOMPARE(filters, (QStringList{QStringLiteral("Comma Separated (*.CSV)"),
                                       QStringLiteral("Text File (*.TXT)")}));
        QCOMPARE(filter, QStringLiteral("Comma Separated (*.CSV)"));
        QCOMPARE(suffix, QStringLiteral("csv"));
        QVERIFY(!confirmsOverwrite);
        // The home folder is the place to look: with no Documents folder there, it is where the
        // dialog opens, as the next test shows.
        QVERIFY(!QFile::exists(InHome(QStringLiteral("Chronikalog.csv"))));
        QVERIFY(fixture_->Failures().isEmpty());
    }

    void the_first_save_opens_in_the_documents_folder()
    {
        const QString documents = InHome(QStringLiteral("Documents"));
        // The folder has to exist before the dialog opens, since a missing one makes the window
        // fall back to the home folder.
        QVERIFY(QDir().mkpath(documents));
        TViewLogFm window;
        ShowActive(window);
        QString folder, name;
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            folder = dialog.directory().path();
            name = FileNameBox(dialog)->text();
            QTest::keyClick(FileNameBox(dialog), Qt::Key_Escape);
        }));
        // Removed before the comparisons, because a failed one returns at once and would leave the
        // folder in the shared home for later tests. The second half also needs it gone.
        QVERIFY(QDir(documents).removeRecursively());
        QCOMPARE(folder, documents);
        QCOMPARE(name, QStringLiteral("Chronikalog.csv"));

        // With no documents folder, the home folder.
        TViewLogFm other;
        ShowActive(other);
        // The new window makes this a first save again, so nothing kept from the earlier dialog
        // can decide the folder.
        QVERIFY(SaveAsThrough(other, [&](QFileDialog& dialog) {
            folder = dialog.directory().path();
            QTest::keyClick(FileNameBox(dialog), Qt::Key_Escape);
        }));
        QCOMPARE(folder, fixture_->Home());
    }

    void saving_writes_the_log_text_exactly_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("before any calculation: the initial header only")
            << false << QStringList() << QByteArray("BirthDate,EventDate,AgeYears,Months,Days\r\n");
        // The two headers differ in one column: AgeYears at the start, AgeInYears after
        // ClearAndRehead().
        QTest::newRow("after Restart: the Restart header only")
            << true << QStringList() << QByteArray("BirthDate,EventDate,AgeInYears,Months,Days\r\n");
        // The lines are passed in without a break; the CR LF after each, the last included, comes
        // from the window.
        QTest::newRow("two calculations: one line each, CR LF after each")
            << false
            << QStringList{QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"),
                           QStringLiteral("01 Jan 1901,01 Jan 1901,0,0,0")}
            << QByteArray("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                          "01 Jan 1901,15 Mar 1905,4,2,14\r\n"
                          "01 Jan 1901,01 Jan 1901,0,0,0\r\n");
        QTest::newRow("month names beyond ASCII: UTF-8, no byte-order mark")
            << true << QStringList{QStringLiteral("01 M\u00e4rz 1901,15 M\u00e4rz 1905,4,0,14")}
            << QByteArray("BirthDate,EventDate,AgeInYears,Months,Days\r\n"
                          "01 M\xc3\xa4rz 1901,15 M\xc3\xa4rz 1905,4,0,14\r\n");
    }

    void saving_writes_the_log_text_exactly()
    {
        QFETCH(bool, restart);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, expected);

        TViewLogFm window;
        // The restart precedes the lines because the expected bytes have its header above them.
        if (restart)
            window.ClearAndRehead();
        for (const QString& line : lines)
            window.AppendLogLine(line);
        ShowActive(window);
        const QString path = NewPath(QStringLiteral("exact.csv"));

        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("exact.csv"));
        }));

        // Raw bytes are compared, so a changed line ending, encoding or byte-order mark shows up
        // as a difference.
        QCOMPARE(FileBytes(path), expected);
        QVERIFY(fixture_->Failures().isEmpty());
    }

    void only_the_csv_filter_adds_csv_to_a_name_without_extension_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Comma Separated adds .csv")
            << QStringLiteral("Comma Separated (*.CSV)") << QStringLiteral("family")
            << QStringLiteral("family.csv");
        QTest::newRow("Comma Separated keeps a typed extension")
            << QStringLiteral("Comma Separated (*.CSV)") << QStringLiteral("family.txt")
            << QStringLiteral("family.txt");
        QTest::newRow("Text File adds no .TXT")
            << QStringLiteral("Text File (*.TXT)") << QStringLiteral("family") << QStringLiteral("family");
    }

    void only_the_csv_filter_adds_csv_to_a_name_without_extension()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TViewLogFm window;
        ShowActive(window);
        const QString path = NewPath(saved);

        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            // The filter is chosen first so that the typed name has the last word: SaveInFolder
            // replaces whatever the name box holds after the change of filter.
            ChooseFilter(dialog, filter);
            SaveInFolder(dialog, QFileInfo(path).path(), typed);
        }));

        QCOMPARE(FileBytes(path), InitialHeaderLine);
        // The folder is new, so the listing also reveals a stray second file: "family" typed under
        // the CSV filter must leave family.csv and no plain "family" beside it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{saved});
    }

    void saving_onto_an_existing_file_replaces_it_without_asking()
    {
        TViewLogFm window;
        ShowActive(window);
        const QString path = NewPath(QStringLiteral("Chronikalog.csv"));
        // The header line is 42 bytes long, so a save that wrote over these 500 without truncating
        // would leave a tail of x's.
        WriteFile(path, QByteArray(500, 'x'));
        QString unexpected;

        QVERIFY(SaveAsThrough(
            window,
            [&](QFileDialog& dialog) {
                SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("Chronikalog.csv"));
            },
            &unexpected));

        // Still empty if no titled modal dialog was left for the watchdog to close.
        QCOMPARE(unexpected, QString());
        QCOMPARE(FileBytes(path), InitialHeaderLine);
    }

    void a_second_save_proposes_the_first_choice()
    {
        TViewLogFm window;
        ShowActive(window);
        // Name, filter and folder all differ from what a first save proposes, so finding them in
        // the second dialog shows that they were kept from the first.
        const QString path = NewPath(QStringLiteral("first.txt"));
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            ChooseFilter(dialog, QStringLiteral("Text File (*.TXT)"));
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("first.txt"));
        }));
        QVERIFY(QFile::exists(path));

        QString name, filter, folder;
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            name = FileNameBox(dialog)->text();
            filter = dialog.selectedNameFilter();
            folder = dialog.directory().path();
            QTest::keyClick(FileNameBox(dialog), Qt::Key_Escape);
        }));
        QCOMPARE(name, QStringLiteral("first.txt"));
        QCOMPARE(filter, QStringLiteral("Text File (*.TXT)"));
        QCOMPARE(folder, QFileInfo(path).path());
    }

    void a_file_that_cannot_be_created_is_reported_and_nothing_changes_data()
    {
        QTest::addColumn<QString>("folderKind");
        QTest::addColumn<QString>("systemText");
        QTest::newRow("folder does not exist")
            << QStringLiteral("missing") << QStringLiteral("No such file or directory");
        QTest::newRow("read-only folder holding the file")
            << QStringLiteral("read-only") << QStringLiteral("Permission denied");
    }

    void a_file_that_cannot_be_created_is_reported_and_nothing_changes()
    {
        QFETCH(QString, folderKind);
        QFETCH(QString, systemText);
        // The "x" serves only to get the path of a new case folder; no file of that name is
        // written.
        const QString base = QFileInfo(NewPath(QStringLiteral("x"))).path();
        // For the "missing" row this folder is never made, and that is what makes creating the
        // file fail.
        const QString folder = QDir(base).filePath(folderKind);
        const QString path = QDir(folder).filePath(QStringLiteral("log.csv"));
        if (folderKind == QStringLiteral("read-only")) {
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QVERIFY(QDir().mkpath(folder));
            WriteFile(path, "earlier log\r\n");
            // Read and execute rights still let the file inside be opened, but without the write
            // right no entry can be created, renamed or removed. The earlier log therefore has to
            // be written before this line.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);
        const QString before = window.LogText();

        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            // The last folder is typed as part of the name, for example "missing/log.csv", so the
            // dialog is only sent to the base folder, which exists in both rows.
            SaveInFolder(dialog, base, folderKind + QStringLiteral("/log.csv"));
        }));

        // The two-argument arg() fills both places in one pass, so a percent sign in the path is
        // not taken for a placeholder.
        QCOMPARE(fixture_->Failures(),
                 QStringList{QStringLiteral("Cannot create file \"%1\". %2.").arg(path, systemText)});
        QVERIFY(window.isVisible());
        QCOMPARE(window.LogText(), before);
        if (folderKind == QStringLiteral("read-only")) {
            QCOMPARE(FileBytes(path), QByteArray("earlier log\r\n"));
            // The write right is given back because the file inside could not be deleted without
            // it.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // Nothing but a regular file is replaced: the target stays what it was
    // and the save says "Stream write error", as the log could not be written
    // as a file there.
    void a_target_that_is_not_a_regular_file_is_refused_and_kept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("device node like /dev/null") << QStringLiteral("device");
        QTest::newRow("full device like /dev/full") << QStringLiteral("full");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        // The test reads these strings by their ends: this one starts with "link", so a link is
        // made, and ends with "fifo", so a FIFO is expected behind it.
        QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo");
    }

    void a_target_that_is_not_a_regular_file_is_refused_and_kept()
    {
        QFETCH(QString, kind);
        // A name with a suffix of its own: the CSV filter adds none to it.
        const QString path = NewPath(QStringLiteral("target.out"));
        // In the link row the FIFO is made at target.out.real and target.out points to it; in the
        // other rows the node is target.out itself.
        const QByteArray native =
            QFile::encodeName(kind.startsWith(QLatin1String("link")) ? path + ".real" : path);
        bool made = false;
        // On Linux, major number 1 with minor 3 is the null device, and with minor 7 the full
        // device.
        if (kind == QLatin1String("device"))
            made = ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        else if (kind == QLatin1String("full"))
            made = ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
        else
            made = ::mkfifo(native.constData(), 0666) == 0;
        // Device nodes normally take root to make, so an ordinary user skips those rows, while a
        // FIFO needs no special right.
        if (!made)
            QSKIP("this user cannot make the node");
        if (kind.startsWith(QLatin1String("link")))
            QVERIFY(QFile::link(QString::fromLocal8Bit(native), path));
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);

        // Opening a FIFO for writing blocks while nobody reads it, so a save that simply opened
        // the target would hang here instead of returning.
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("target.out"));
        }));

        QCOMPARE(fixture_->Failures(), QStringList{QStringLiteral("Stream write error.")});
        struct stat after {};
        QCOMPARE(::stat(native.constData(), &after), 0);
        // A save that had put a regular file in place of the node would fail this check, even if
        // it had reported the error.
        QVERIFY(kind.endsWith(QLatin1String("fifo")) ? S_ISFIFO(after.st_mode) : S_ISCHR(after.st_mode));
        // QDir::System is needed for FIFOs and devices to be listed. The link row expects 2
        // entries, the link and its target, and the others 1; one more would be a leftover file.
        QCOMPARE(QDir(QFileInfo(path).path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                     .size(),
                 kind.startsWith(QLatin1String("link")) ? 2 : 1);
        QVERIFY(window.isVisible());
    }

    // As a user without rights in /dev: the save ends on the device itself,
    // not on a temporary file that cannot be made beside it. The superuser
    // could make one there, so root runs the device node case above instead.
    // The text filter, which adds no extension: under the CSV filter "full"
    // would be saved as "full.csv", a new file /dev does not let this user make.
    void saving_to_dev_full_says_stream_write_error()
    {
        if (geteuid() == 0)
            QSKIP("the superuser may write in /dev; the full device node case covers root");
        TViewLogFm window;
        ShowActive(window);
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            ChooseFilter(dialog, QStringLiteral("Text File (*.TXT)"));
            SaveInFolder(dialog, QStringLiteral("/dev"), QStringLiteral("full"));
        }));
        QCOMPARE(fixture_->Failures(), QStringList{QStringLiteral("Stream write error.")});
    }

    // A file size limit makes every write past 16 bytes fail, as a full disk
    // does; a failing fsync is a disk that cannot flush.
    void a_failed_write_or_flush_reports_stream_write_error_and_keeps_the_earlier_file_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("write past a file size limit") << QStringLiteral("write");
        QTest::newRow("flush to disk fails") << QStringLiteral("flush");
    }

    void a_failed_write_or_flush_reports_stream_write_error_and_keeps_the_earlier_file()
    {
        QFETCH(QString, fault);
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);
        const QString path = NewPath(QStringLiteral("Chronikalog.csv"));
        WriteFile(path, "earlier log\r\n");
        // The size limit and the signal handler apply to the whole process, so the present values
        // are kept here to be put back after the save.
        rlimit normal{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &normal), 0);
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with an error that the window can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        std::optional<testing::FailingFlush> failingFlush;
        if (fault == QLatin1String("write")) {
            rlimit tiny = normal;
            // The header alone is 42 bytes, so the save cannot fit, while the 13-byte earlier log
            // was written before the limit applied. Only the soft limit is lowered, as an ordinary
            // user can raise it again up to the unchanged hard limit.
            tiny.rlim_cur = 16;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        } else {
            failingFlush.emplace();
        }

        // The result is kept rather than checked at once, since a failing QVERIFY here would
        // return before the limit and the handler are restored.
        const bool opened = SaveAsThrough(window, [&](QFileDialog& dialog) {
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("Chronikalog.csv"));
        });

        // Restoring comes before the checks, any of which may leave the test; later tests would
        // otherwise run under the 16-byte limit. In the "write" row the optional is empty and
        // reset() does nothing.
        failingFlush.reset();
        setrlimit(RLIMIT_FSIZE, &normal);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(opened);
        QCOMPARE(fixture_->Failures(), QStringList{QStringLiteral("Stream write error.")});
        QCOMPARE(FileBytes(path), QByteArray("earlier log\r\n"));
        // A single name in the listing shows that the failed save left no second visible file
        // beside the earlier log.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Chronikalog.csv")});
        QVERIFY(window.isVisible());
    }

    void select_all_then_copy_gives_the_log_with_typed_lines_in_crlf()
    {
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);
        QPlainTextEdit* log = LogControl(window);
        // Ctrl+End puts the cursor after the last line break, so the typed words start a line of
        // their own.
        QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(log, QStringLiteral("Smith family"));
        QTest::keyClick(log, Qt::Key_Return);
        window.AppendLogLine(QStringLiteral("28 January 2001,01 March 2001,0,1,1"));
        const QByteArray expected("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                  "01 Jan 1901,15 Mar 1905,4,2,14\r\n"
                                  "Smith family\r\n"
                                  "28 January 2001,01 March 2001,0,1,1\r\n");

        Named<QAction>(window, "SelectAll1")->trigger();
        Named<QAction>(window, "Copy1")->trigger();
        // The clipboard and the file saved below are held against the same bytes, so copying and
        // saving must agree on CR LF and on the typed line.
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);

        const QString path = NewPath(QStringLiteral("typed.csv"));
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("typed.csv"));
        }));
        QCOMPARE(FileBytes(path), expected);
    }

    void a_removed_final_line_break_stays_removed_after_a_calculation()
    {
        TViewLogFm window;
        ShowActive(window);
        QPlainTextEdit* log = LogControl(window);
        QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
        // With the cursor at the very end, this deletes the line break after the header.
        QTest::keyClick(log, Qt::Key_Backspace);
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));

        const QString path = NewPath(QStringLiteral("edited.csv"));
        QVERIFY(SaveAsThrough(window, [&](QFileDialog& dialog) {
            SaveInFolder(dialog, QFileInfo(path).path(), QStringLiteral("edited.csv"));
        }));
        // The calculation still gets a line of its own: a break now follows "Days", but none
        // follows the final 14.
        QCOMPARE(FileBytes(path), QByteArray("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                             "01 Jan 1901,15 Mar 1905,4,2,14"));
    }

    void calculations_made_while_hidden_appear_when_shown()
    {
        TViewLogFm window;
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);
        window.HideLog();
        // ShowLog() is not given this line later, so the window has to take it in while it is
        // hidden.
        window.AppendLogLine(QStringLiteral("Jan 1901,Mar 1905,4,2,14"));
        window.ShowLog();
        // The control's own text separates lines with a bare LF, unlike the CR LF of the saved
        // file.
        QCOMPARE(LogControl(window)->toPlainText(),
                 QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\n"
                                "01 Jan 1901,15 Mar 1905,4,2,14\n"
                                "Jan 1901,Mar 1905,4,2,14\n"));
    }

    void closing_hides_the_log_and_only_a_users_close_writes_the_placement_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("userClose");
        QTest::newRow("File > Close") << QStringLiteral("menu") << true;
        QTest::newRow("close box or system menu") << QStringLiteral("close box") << true;
        QTest::newRow("View Log turned off: hides, writes nothing") << QStringLiteral("hide") << false;
        QTest::newRow("program ending: Qt closes every window") << QStringLiteral("quit") << false;
    }

    // A user's close writes the placement, clears View Log without running
    // its command, and hides; the log is the same when shown again.
    void closing_hides_the_log_and_only_a_users_close_writes_the_placement()
    {
        QFETCH(QString, how);
        QFETCH(bool, userClose);
        // The item and the counter are declared before the window so that they outlive it: the
        // window is handed a pointer to the one and a hook that refers to the other.
        QAction viewLog(QStringLiteral("View &Log"));
        viewLog.setCheckable(true);
        viewLog.setChecked(true);
        // setChecked() does not emit triggered, while a user's choice or trigger() does, so a
        // count of 0 shows that the item was cleared without running its command.
        QSignalSpy commands(&viewLog, &QAction::triggered);
        int placementWrites = 0;
        TViewLogFm window;
        window.SetViewLogItem(&viewLog);
        window.SetClosingHook([&] { ++placementWrites; });
        window.AppendLogLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        ShowActive(window);
        const QString before = window.LogText();

        if (how == QStringLiteral("menu")) {
            Named<QAction>(window, "Close1")->trigger();
        } else if (how == QStringLiteral("close box")) {
            QCloseEvent fromWindowSystem;
            QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
            // The event goes to the window handle, the route by which a close from the window
            // system reaches a widget. The plain close() in the last branch is the program's own
            // and must not write the placement.
            QApplication::sendEvent(window.windowHandle(), &fromWindowSystem);
        } else if (how == QStringLiteral("hide")) {
            window.HideLog();
        } else {
            window.close();
        }

        QVERIFY(!window.isVisible());
        // userClose decides both values: true expects one write and a cleared item, false expects
        // no write and an item still checked.
        QCOMPARE(placementWrites, userClose ? 1 : 0);
        QCOMPARE(viewLog.isChecked(), !userClose);
        QCOMPARE(commands.count(), 0);
        ShowActive(window);
        QCOMPARE(window.LogText(), before);
    }

    void a_failing_placement_write_is_reported_and_the_window_still_closes()
    {
        QAction viewLog(QStringLiteral("View &Log"));
        viewLog.setCheckable(true);
        viewLog.setChecked(true);
        TViewLogFm window;
        window.SetViewLogItem(&viewLog);
        // Thrown while the window is closing; the checks below require that it stops neither the
        // hiding nor the clearing of View Log.
        window.SetClosingHook([] { throw Failure("Unable to write to Chronika.INI"); });
        ShowActive(window);

        Named<QAction>(window, "Close1")->trigger();

        // The reported text is the exception's own with a full stop added, so "Chronika.INI" ends
        // as "Chronika.INI.".
        QCOMPARE(fixture_->Failures(), QStringList{QStringLiteral("Unable to write to Chronika.INI.")});
        QVERIFY(!window.isVisible());
        QVERIFY(!viewLog.isChecked());
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::ViewLogFmTest)
#include "view_log_fm_test.moc"
