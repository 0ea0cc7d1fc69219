// SPDX-License-Identifier: GPL-3.0-or-later
// The About box driven as a user does: shown from the menu, activated again
// from another window, closed by a click anywhere on it.
#include "tests/widget_support/widget_test_fixture.h"
#include "tools/version_record_gen/version_record_writer.h"
#include "ui/about/about_box.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

namespace chronika {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Record(const std::u16string& fileVersion, const std::u16string& product,
             const std::u16string& copyright)
{
    VersionRecordContent content;
    content.FileVersion = {3, 1, 4, 15};
    // The low word is the language (0409) and the high word the code page (04E4). Together they
    // must spell the key of the string table below, "040904E4".
    content.Translations = {0x04E40409};
    content.StringTables = {
        {u"040904E4",
         {{u"FileVersion", fileVersion}, {u"ProductName", product}, {u"LegalCopyright", copyright}}}};
    return WriteVersionBlock(VersionInfoBlock(content));
}

} // namespace

// Qt Test runs the private slots on a single object of this class, so the fields are shared by all
// tests and init has to reset them. Each test makes its own box around Source().
class AboutBoxTest : public QObject {
    Q_OBJECT

private:
    // What the box's source hands out; tests change it between activations.
    std::optional<Bytes> record_;
    // Counts the calls of the source, so a test can tell one fresh read from none or several.
    int reads_ = 0;

    // The function captures this rather than a copy of the record, so assigning record_ changes
    // what an existing box gets at its next read. The boxes are locals of the test functions and
    // so never outlive the object it points to.
    VersionRecordSource Source()
    {
        return [this] {
            ++reads_;
            return record_;
        };
    }

    // A missing label gives "<no BuildNo>" instead of an empty text; otherwise the tests that
    // expect emptied labels would pass with no label there at all.
    static QString Text(const TAboutBox& box, const char* name)
    {
        const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }

    // Waits until the window is active, because the activation tests count on the box having been
    // the active window before they leave it. A failed QVERIFY here marks the test as failed but
    // returns only from this helper.
    static void ShowAndWait(TAboutBox& box)
    {
        box.ShowAbout();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }

    // The user moves to another window (on hiding the box, the window system
    // activates the next one).
    static void BackTo(QWidget& window)
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    // Qt Test calls this before every test function and again before every data row, so a record
    // swapped by one test does not reach the next.
    void init()
    {
        record_ = Record(u"3.1.4 rc2", u"Orvik Chronika", u"Copyright (C) 2026 Orvik");
        reads_ = 0;
    }

    void showing_fills_build_product_and_copyright()
    {
        TAboutBox box(nullptr, Source());
        ShowAndWait(box);
        QCOMPARE(Text(box, "BuildNo"), QStringLiteral("3.1.4 rc2"));
        QCOMPARE(Text(box, "ProductName"), QStringLiteral("Orvik Chronika"));
        QCOMPARE(Text(box, "Copyright"), QStringLiteral("Copyright (C) 2026 Orvik"));
        QCOMPARE(Text(box, "Label2"), QStringLiteral("Build:"));
        // Record() writes no "Comments" entry, so the label holds its own sentence alone. With the
        // build's record a licence line follows it, as the last test checks.
        QCOMPARE(Text(box, "Comments"), QStringLiteral("To help in Family History calculations and what ifs. "
                                                       "See Help (F1) for more information."));
    }

    // Each row: the record the program's file holds when the user comes back
    // to the box, after it showed an ordinary one.
    void unreadable_record_empties_all_three_texts_data()
    {
        QTest::addColumn<std::optional<Bytes>>("record");
        QTest::newRow("no record") << std::optional<Bytes>();
        Bytes truncated = Record(u"3.1.4", u"Orvik Chronika", u"Copyright (C) 2026 Orvik");
        // One byte short is the smallest possible cut: nearly all the texts are still there, yet
        // none may be shown.
        truncated.pop_back();
        QTest::newRow("truncated record") << std::optional<Bytes>(truncated);
        QTest::newRow("not a record") << std::optional<Bytes>(Bytes{'#', '!', '/', 'b', 'i', 'n'});
    }

    void unreadable_record_empties_all_three_texts()
    {
        QFETCH(std::optional<Bytes>, record);
        TAboutBox box(nullptr, Source());
        QWidget mainWindow;
        mainWindow.show();
        ShowAndWait(box);
        // The texts must be seen filled first, so that finding them empty later proves they were
        // cleared and not just never set.
        QCOMPARE(Text(box, "ProductName"), QStringLiteral("Orvik Chronika"));

        // The box has to lose activation before it can gain it again; activating a window that is
        // already active brings no new event.
        BackTo(mainWindow);
        record_ = record;
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(Text(box, "BuildNo"), QString());
        QCOMPARE(Text(box, "ProductName"), QString());
        QCOMPARE(Text(box, "Copyright"), QString());
        // The caption is not part of the record and stays when the texts go.
        QCOMPARE(Text(box, "Label2"), QStringLiteral("Build:"));
    }

    void coming_back_from_another_window_reads_the_record_again()
    {
        TAboutBox box(nullptr, Source());
        QWidget mainWindow;
        mainWindow.show();
        ShowAndWait(box);
        QCOMPARE(Text(box, "BuildNo"), QStringLiteral("3.1.4 rc2"));

        BackTo(mainWindow);
        record_ = Record(u"", u"Orvik Chronika Next", u"Copyright (C) 2027 Orvik");
        // Taken after the box was left, so the reads of the first showing do not matter, however
        // many there were. Coming back must then add exactly one.
        const int readsBefore = reads_;

        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(reads_, readsBefore + 1);
        QCOMPARE(Text(box, "BuildNo"), QStringLiteral("3.1.4.15"));
        QCOMPARE(Text(box, "ProductName"), QStringLiteral("Orvik Chronika Next"));
        QCOMPARE(Text(box, "Copyright"), QStringLiteral("Copyright (C) 2027 Orvik"));
    }

    void label_grows_with_a_longer_text()
    {
        TAboutBox box(nullptr, Source());
        QWidget mainWindow;
        mainWindow.show();
        ShowAndWait(box);
        // Kept as a number while the 14-character name is showing; the next showing has 36
        // characters. Actual widths depend on the font, so the test only asks for a wider label.
        const int shortWidth = box.findChild<QLabel*>(QStringLiteral("ProductName"))->width();
        box.hide();
        BackTo(mainWindow);
        record_ = Record(u"3.1.4", u"Orvik Chronika for Family Historians", u"");
        ShowAndWait(box);
        QVERIFY(box.findChild<QLabel*>(QStringLiteral("ProductName"))->width() > shortWidth);
    }

    void a_click_anywhere_hides_the_box_data()
    {
        QTest::addColumn<QString>("control");
        // The object name serves twice, as the row's name in the test output and as the key by
        // which the test finds the control.
        for (const char* name : {"Comments", "Label1", "Label3", "ProgramIcon", "Panel1", "ProductName",
                                 "Label2", "BuildNo", "Copyright"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void a_click_anywhere_hides_the_box()
    {
        QFETCH(QString, control);
        TAboutBox box(nullptr, Source());
        ShowAndWait(box);
        auto* target = box.findChild<QWidget*>(control);
        QVERIFY(target);
        // The panel is clicked near its lower right corner, where no label lies.
        const QPoint at = control == QLatin1String("Panel1") ? target->rect().bottomRight() - QPoint(8, 8)
                                                             : target->rect().center();
        // Makes sure the click lands on the target itself and not on a child lying over it. At 96
        // dpi the panel is 298 by 175, its bottom right pixel is (297, 174) and the click goes to
        // (289, 166).
        QCOMPARE(target->childAt(at), nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QVERIFY(!box.isVisible());
    }

    void a_right_click_leaves_the_box_open()
    {
        TAboutBox box(nullptr, Source());
        ShowAndWait(box);
        auto* comments = box.findChild<QWidget*>(QStringLiteral("Comments"));
        // A left click on this same label hides the box, so the button is the only difference.
        QTest::mouseClick(comments, Qt::RightButton, {}, comments->rect().center());
        QVERIFY(box.isVisible());
    }

    void closed_box_shows_again_and_refills()
    {
        TAboutBox box(nullptr, Source());
        QWidget mainWindow;
        mainWindow.show();
        ShowAndWait(box);
        // The box is a local object, so closing may only hide it: the same object is shown again
        // below and must read the new record.
        QVERIFY(box.close());
        QVERIFY(!box.isVisible());
        BackTo(mainWindow);
        record_ = Record(u"4.0", u"Orvik Chronika", u"Copyright (C) 2028 Orvik");
        ShowAndWait(box);
        QCOMPARE(Text(box, "BuildNo"), QStringLiteral("4.0"));
        QCOMPARE(Text(box, "Copyright"), QStringLiteral("Copyright (C) 2028 Orvik"));
    }

    void first_shown_centred_then_where_the_user_left_it()
    {
        TAboutBox box(nullptr, Source());
        ShowAndWait(box);
        // The available geometry leaves out panels and docks, so this can differ from the centre
        // of the whole screen.
        const QPoint centre = box.screen()->availableGeometry().center();
        // The frame's size is not known before the first showing: a few pixels' leeway.
        QVERIFY((box.frameGeometry().center() - centre).manhattanLength() <= 10);
        // The move is 70 in the measure used above, far outside the leeway of 10, so a box centred
        // again could not pass for one left in place.
        box.move(box.pos() + QPoint(-40, 30));
        // Read back from the box, not computed, so the later comparison uses the position it
        // reports itself.
        const QPoint moved = box.pos();
        QWidget mainWindow;
        mainWindow.show();
        box.hide();
        BackTo(mainWindow);
        ShowAndWait(box);
        QCOMPARE(box.pos(), moved);
    }

    void is_a_fixed_non_modal_dialog_named_AboutBox()
    {
        TAboutBox box(nullptr, Source());
        // Sizes are designed for 96 dpi. At 144 dpi the scale is 1.5, and 298 by 175 becomes 447
        // by 263, as qRound takes 262.5 up.
        const double scale = box.screen()->logicalDotsPerInch() / 96.0;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QVERIFY(!box.isModal());
        const QSize client(qRound(298 * scale), qRound(175 * scale));
        // Equal minimum and maximum sizes are what keep the user from resizing the box.
        QCOMPARE(box.minimumSize(), client);
        QCOMPARE(box.maximumSize(), client);
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(box.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), QRect(QPoint(), client));
    }

    void controls_stand_where_designed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("designed");
        QTest::newRow("ProgramIcon") << QStringLiteral("ProgramIcon") << QPoint(8, 8);
        QTest::newRow("ProductName") << QStringLiteral("ProductName") << QPoint(104, 8);
        QTest::newRow("Label2") << QStringLiteral("Label2") << QPoint(104, 32);
        QTest::newRow("BuildNo") << QStringLiteral("BuildNo") << QPoint(136, 32);
        QTest::newRow("Copyright") << QStringLiteral("Copyright") << QPoint(104, 56);
        QTest::newRow("Label1") << QStringLiteral("Label1") << QPoint(104, 72);
        QTest::newRow("Label3") << QStringLiteral("Label3") << QPoint(48, 96);
        QTest::newRow("Comments") << QStringLiteral("Comments") << QPoint(24, 120);
    }

    void controls_stand_where_designed()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, designed);
        TAboutBox box(nullptr, Source());
        const double scale = box.screen()->logicalDotsPerInch() / 96.0;
        const auto* widget = box.findChild<QWidget*>(control);
        QVERIFY(widget);
        // At 120 dpi the scale is 1.25, so BuildNo, designed at (136, 32), stands at (170, 40).
        // The box is never shown here: the layout must be ready once it is constructed.
        QCOMPARE(widget->pos(), QPoint(qRound(designed.x() * scale), qRound(designed.y() * scale)));
    }

    void emblem_is_scaled_and_texts_are_styled_as_designed()
    {
        TAboutBox box(nullptr, Source());
        const auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        // The picture keeps its own 75 by 65 pixels at any scale; the label stretches it to its
        // size when painting.
        QCOMPARE(icon->pixmap().size(), QSize(75, 65));
        QVERIFY(icon->hasScaledContents());
        QVERIFY(box.findChild<QLabel*>(QStringLiteral("ProductName"))->font().bold());
        QVERIFY(box.findChild<QLabel*>(QStringLiteral("Label1"))->font().italic());
        QVERIFY(box.findChild<QLabel*>(QStringLiteral("Label3"))->font().italic());
        const auto* comments = box.findChild<QLabel*>(QStringLiteral("Comments"));
        QVERIFY(comments->wordWrap());
        QCOMPARE(comments->alignment(), Qt::AlignCenter);
    }

    void default_source_is_this_programs_own_record()
    {
        // This test program carries the build's record, as the application does.
        TAboutBox box;
        ShowAndWait(box);
        QCOMPARE(Text(box, "BuildNo"), QStringLiteral("1.0.0.0"));
        QCOMPARE(Text(box, "ProductName"), QStringLiteral("Orvik Chronika"));
        QCOMPARE(Text(box, "Copyright"), QStringLiteral("Copyright (C) 2026 Orvik Chronika"));
        // The record's "Comments" carries the licence, on a line of its own.
        QCOMPARE(Text(box, "Comments"), QStringLiteral("To help in Family History calculations and what ifs. "
                                                       "See Help (F1) for more information.\n"
                                                       "Free software: GNU GPL version 3 or later."));
        const auto* comments = box.findChild<QLabel*>(QStringLiteral("Comments"));
        // heightForWidth tells how tall the wrapped text is at the label's present width. The box
        // cannot grow, so the text has to fit the label.
        QVERIFY2(comments->heightForWidth(comments->width()) <= comments->height(),
                 "the licence line is cut off");
        // bottom() is the last pixel row inside the label, so in a box 175 high it may be 174 at
        // most.
        QVERIFY(comments->geometry().bottom() < box.height());
    }
};

} // namespace chronika

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp file. Its
// meta-object data is how Qt Test finds the slots to run.
CHRONIKA_WIDGET_TEST_MAIN(chronika::AboutBoxTest)
#include "about_box_test.moc"
