// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/form_placement_store.h"

#include <QDir>
#include <QTest>

#include "settings_test_home.h"

namespace chronika {

using Role = FormPlacementStore::Role;

// Checks how a window's place, size and state are written to an INI section and read back. The
// tests put text into the file or let a StoredWindow write it, then compare the window or the
// exact bytes. Showing a window reads its section and closing it writes the section; destroying it
// writes too, if it was shown and has not been written since. Many tests therefore put a window in
// an inner block, whose end stands for the program shutting down. The settings home is new for
// each test and must outlive the windows that use it.
class FormPlacementStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<SettingsTestHome>();
        // The expected keys carry this suffix and the held placements are worked out for a screen
        // of 800 by 800, so on another screen the later failures would mislead.
        QCOMPARE(FormPlacementStore::ScreenSuffix(), QStringLiteral("(800x800)"));
    }
    void cleanup() { home.reset(); }

    void first_run_without_a_file_keeps_the_designed_place()
    {
        StoredWindow window(*home, "TViewLogFm");
        window.show();
        QCOMPARE(window.pos(), QPoint(224, 98));
        QCOMPARE(window.size(), QSize(239, 258));
        QVERIFY(!window.isMinimized());
        // A missing file still counts as read, and reading must not create it.
        QVERIFY(window.store->HasRead());
        QVERIFY(!QFile::exists(home->Path()));
    }

    void closing_writes_the_section_exactly()
    {
        StoredWindow window(*home, "TViewLogFm");
        window.show();
        window.close();
        QVERIFY(!window.isVisible());
        // NormPos holds edges, not a size: left 224, top 98, right 224 + 239 = 463, bottom 98 +
        // 258 = 356. The key for the current screen and the plain key get the same values.
        QCOMPARE(home->Contents(), QByteArray("[TViewLogFm]\n"
                                              "FormVersion=0\n"
                                              "Flags=0\n"
                                              "ShowCmd=1\n"
                                              "PixelsPerInch=96\n"
                                              "MinMaxPos(800x800)=-1,-1,-1,-1\n"
                                              "MinMaxPos=-1,-1,-1,-1\n"
                                              "NormPos(800x800)=224,98,463,356\n"
                                              "NormPos=224,98,463,356\n"
                                              "Visible=0\n"));
        QVERIFY(home->Messages().isEmpty());
    }

    void placement_survives_a_restart_exactly()
    {
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
            window.move(100, 120);
            window.resize(300, 200);
            window.close();
        }
        // The first window is gone by now, so this one can learn the placement only from the file.
        StoredWindow next(*home, "TViewLogFm");
        next.show();
        QCOMPARE(next.pos(), QPoint(100, 120));
        QCOMPARE(next.size(), QSize(300, 200));
    }

    void reading_places_the_window_without_showing_it()
    {
        home->Put("[TViewLogFm]\nNormPos=10,20,310,220\n");
        StoredWindow window(*home, "TViewLogFm");
        // Does the reading alone, the step that otherwise comes with showing, so its effect can be
        // seen on a window still hidden.
        window.store->BeforeShow();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.pos(), QPoint(10, 20));
    }

    void each_showing_reads_the_placement_last_written()
    {
        StoredWindow window(*home, "TViewLogFm");
        window.show();
        window.move(50, 60);
        window.close();
        const QByteArray written = home->Contents();
        window.show();
        window.move(70, 80);
        window.hide(); // as View Log does: neither writes nor reads
        QCOMPARE(home->Contents(), written);
        // Showing reads again, so the move to 70,80, which was never written, gives way to the
        // 50,60 stored by the close.
        window.show();
        QCOMPARE(window.pos(), QPoint(50, 60));
    }

    void window_never_shown_writes_nothing()
    {
        {
            StoredWindow window(*home, "TViewLogFm");
            // The window was never shown, so nothing was read, and neither this close nor the
            // destruction after it may create the file.
            window.close();
        }
        QVERIFY(!QFile::exists(home->Path()));
    }

    void window_shown_writes_visible_1_at_shut_down()
    {
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
        }
        // Compared after the block, since the write takes place while the window is destroyed.
        // Without a close before it, Visible is 1.
        QVERIFY(home->Contents().endsWith("NormPos=224,98,463,356\nVisible=1\n"));
    }

    void closed_window_is_not_written_again_at_shut_down()
    {
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
            window.close();
            // Moved after the section was written. Destruction must not write again, so 224,98
            // stays in the file.
            window.move(10, 10);
        }
        QVERIFY(home->Contents().endsWith("NormPos=224,98,463,356\nVisible=0\n"));
    }

    void window_shown_again_after_closing_is_written_at_shut_down()
    {
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
            window.close();
            // This showing reads the section again, which makes the window due for another write
            // when it is destroyed.
            window.show();
            window.move(10, 12);
            window.hide();
        }
        // The edges are 10 + 239 = 249 and 12 + 258 = 270. Hiding is not closing, so Visible is 1
        // although the window is hidden at the end.
        QVERIFY(home->Contents().endsWith("NormPos=10,12,249,270\nVisible=1\n"));
    }

    void reading_restores_placement_and_show_state_data()
    {
        QTest::addColumn<QByteArray>("section");
        // The file gives edges while QRect takes a width and height: 10,20,310,220 becomes
        // position 10,20 and size 300 by 200.
        QTest::addColumn<QRect>("placement"); // frame position, client size
        QTest::addColumn<int>("state");
        // Expected wherever the stored place must be ignored; it matches the place of a window
        // shown without a file.
        const QRect designed(224, 98, 239, 258);
        const int normal = Qt::WindowNoState;
        const int minimised = Qt::WindowMinimized;
        const int maximised = Qt::WindowMaximized;
        QTest::newRow("plain key") << QByteArray("NormPos=10,20,310,220") << QRect(10, 20, 300, 200)
                                   << normal;
        QTest::newRow("current screen key takes precedence")
            << QByteArray("NormPos(800x800)=10,20,310,220\nNormPos=50,60,350,260") << QRect(10, 20, 300, 200)
            << normal;
        QTest::newRow("other screen key is passed over")
            << QByteArray("NormPos(1024x768)=10,20,310,220\nNormPos=50,60,350,260") << QRect(50, 60, 300, 200)
            << normal;
        QTest::newRow("empty current screen key falls back")
            << QByteArray("NormPos(800x800)=\nNormPos=50,60,350,260") << QRect(50, 60, 300, 200) << normal;
        // A run of commas and blanks counts as one separator, so the doubled comma does not stand
        // for a missing third number.
        QTest::newRow("commas and blanks part the numbers")
            << QByteArray("NormPos= 10 , 20,,310 220") << QRect(10, 20, 300, 200) << normal;
        // The width is 0x110 - 0x10 = 256, and the height comes out the same.
        QTest::newRow("hexadecimal numbers")
            << QByteArray("NormPos=0x10,0x20,0x110,0x120") << QRect(16, 32, 256, 256) << normal;
        // Only left is given. Top 98, right 463 and bottom 356 come from the window as it stands,
        // so the width grows to 463 - 10 = 453.
        QTest::newRow("missing numbers take the current edges")
            << QByteArray("NormPos=10") << QRect(10, 98, 453, 258) << normal;
        // Each malformed number is replaced on its own: left 10 and right 310 hold, top 98 and
        // bottom 356 are the window's, giving 300 by 258.
        QTest::newRow("malformed numbers take the current edges")
            << QByteArray("NormPos=10,x,310,y") << QRect(10, 98, 300, 258) << normal;
        QTest::newRow("same pixels per inch applies")
            << QByteArray("PixelsPerInch=96\nNormPos=10,20,310,220") << QRect(10, 20, 300, 200) << normal;
        QTest::newRow("malformed pixels per inch reads as the screen's")
            << QByteArray("PixelsPerInch=many\nNormPos=10,20,310,220") << QRect(10, 20, 300, 200) << normal;
        // The screen has 96 pixels per inch. Only the position and size are dropped on a mismatch;
        // ShowCmd is still obeyed.
        QTest::newRow("other pixels per inch keeps the place, restores the state")
            << QByteArray("PixelsPerInch=120\nNormPos=10,20,310,220\nShowCmd=3") << designed << maximised;
        // Left and right are both 300, a width of zero, so the whole rectangle is refused and not
        // just its width.
        QTest::newRow("right edge not past left keeps the place, restores the state")
            << QByteArray("NormPos=300,20,300,220\nShowCmd=3") << designed << maximised;
        // Unlike the two rows above, ShowCmd=3 has no effect here either: a negative version stops
        // the reading altogether.
        QTest::newRow("form version below zero restores nothing")
            << QByteArray("FormVersion=-1\nNormPos=10,20,310,220\nShowCmd=3") << designed << normal;
        QTest::newRow("form version 0 restores")
            << QByteArray("FormVersion=0\nNormPos=10,20,310,220") << QRect(10, 20, 300, 200) << normal;
        QTest::newRow("no keys keep the designed place") << QByteArray("Visible=1") << designed << normal;
        // From here on ShowCmd alone decides: 2, 6 and 7 minimise, 3 maximises, and the other
        // values tried, malformed text among them, leave the window normal.
        QTest::newRow("ShowCmd 1 normal") << QByteArray("ShowCmd=1") << designed << normal;
        QTest::newRow("ShowCmd 5 normal") << QByteArray("ShowCmd=5") << designed << normal;
        QTest::newRow("ShowCmd 9 normal") << QByteArray("ShowCmd=9") << designed << normal;
        QTest::newRow("ShowCmd 2 minimised") << QByteArray("ShowCmd=2") << designed << minimised;
        QTest::newRow("ShowCmd 6 minimised") << QByteArray("ShowCmd=6") << designed << minimised;
        QTest::newRow("ShowCmd 7 minimised") << QByteArray("ShowCmd=7") << designed << minimised;
        QTest::newRow("ShowCmd 3 maximised") << QByteArray("ShowCmd=3") << designed << maximised;
        QTest::newRow("ShowCmd 0x3 maximised") << QByteArray("ShowCmd=0x3") << designed << maximised;
        QTest::newRow("ShowCmd 4 normal") << QByteArray("ShowCmd=4") << designed << normal;
        QTest::newRow("ShowCmd malformed normal") << QByteArray("ShowCmd=max") << designed << normal;
    }
    void reading_restores_placement_and_show_state()
    {
        QFETCH(QByteArray, section);
        QFETCH(QRect, placement);
        QFETCH(int, state);
        // The first section belongs to another window and would minimise this one if its keys were
        // taken by mistake.
        home->Put("[TChronikaFm]\nNormPos=1,2,3,4\nShowCmd=2\n[TViewLogFm]\n" + section + "\n");
        StoredWindow window(*home, "TViewLogFm");
        // Only the reading is done, so the result is compared before showing could change the
        // position or state.
        window.store->BeforeShow();
        QCOMPARE(QRect(window.pos(), window.size()), placement);
        QCOMPARE(static_cast<int>(window.windowState()), state);
    }

    // Hand-edited numbers of any size: the window keeps within the 800 x 800
    // screen and above its 200 x 150 minimum, with at least 100 pixels of the
    // top 24-pixel strip of its title bar on the screen. Both sections, as
    // the main window and as the log window.
    void absurd_placements_are_held_on_the_screen_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("normPos");
        QTest::addColumn<QRect>("placement"); // frame position, client size
        // The size is held first, between the minimum and 800. Then x is held between 100 - width
        // and 800 - 100 = 700, and y between 0 and 800 - 24 = 776. A window 300 wide at -250 shows
        // only 50 pixels, so it moves to -200; at -150 it shows 150 and stays. The widest rows
        // have edges whose difference does not fit an int, yet must end at 800.
        for (const QByteArray section : {QByteArray("TChronikaFm"), QByteArray("TViewLogFm")}) {
            // Starts a row with the section already filled in and returns a pointer to it, so that
            // the caller streams only the two columns left. The section in the row's name keeps
            // the names of both rounds apart.
            const auto row = [&section](const char* name) {
                return &(QTest::newRow((section + ": " + name).constData()) << section);
            };
            *row("two thousand million wide and high")
                << QByteArray("0,0,2000000000,2000000000") << QRect(0, 0, 800, 800);
            *row("the whole int range, below the minimum height")
                << QByteArray("-2147483648,0,2147483647,100") << QRect(-700, 0, 800, 150);
            *row("the whole int range both ways")
                << QByteArray("-2147483648,-2147483648,2147483647,2147483647") << QRect(-700, 0, 800, 800);
            *row("far right and below the screen")
                << QByteArray("5000,6000,5300,6200") << QRect(700, 776, 300, 200);
            *row("at the largest int")
                << QByteArray("2147483600,2147483600,2147483647,2147483647") << QRect(700, 776, 200, 150);
            *row("above and left of the screen")
                << QByteArray("-1000,-1000,-700,-800") << QRect(-200, 0, 300, 200);
            *row("less than 100 pixels of the title bar on the left moves back")
                << QByteArray("-250,20,50,220") << QRect(-200, 20, 300, 200);
            *row("enough of the title bar on the left stays")
                << QByteArray("-150,20,150,220") << QRect(-150, 20, 300, 200);
            *row("title bar at the very bottom moves up")
                << QByteArray("10,790,310,990") << QRect(10, 776, 300, 200);
            *row("below the minimum size grows to it")
                << QByteArray("10,20,60,40") << QRect(10, 20, 200, 150);
            *row("bottom above top takes the minimum height")
                << QByteArray("10,300,310,-2147483648") << QRect(10, 300, 300, 150);
        }
    }
    void absurd_placements_are_held_on_the_screen()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, normPos);
        QFETCH(QRect, placement);
        home->Put("[" + section + "]\nNormPos=" + normPos + "\n");
        StoredWindow window(*home, section.constData(),
                            section == "TChronikaFm" ? Role::MainWindow : Role::OtherWindow);
        // Set before showing, because the reading done then must already respect this minimum.
        window.setMinimumSize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(QRect(window.pos(), window.size()), placement);
        // What is written back is the held placement.
        window.close();
        const QRect& p = placement;
        // The edges are sums because QRect's right() and bottom() are one less than left + width
        // and top + height. A placement of 700,776 with size 300 by 200 is written as
        // 700,776,1000,976.
        QVERIFY(home->Contents().contains(QStringLiteral("\nNormPos=%1,%2,%3,%4\n")
                                              .arg(p.left())
                                              .arg(p.top())
                                              .arg(p.left() + p.width())
                                              .arg(p.top() + p.height())
                                              .toLatin1()));
    }

    void window_of_fixed_size_takes_only_the_position()
    {
        home->Put("[TViewLogFm]\nNormPos=10,20,310,220\n");
        StoredWindow window(*home, "TViewLogFm");
        window.setFixedSize(239, 258);
        window.show();
        // The stored rectangle is 300 by 200, but only its corner 10,20 is used.
        QCOMPARE(QRect(window.pos(), window.size()), QRect(10, 20, 239, 258));
    }

    void maximised_window_writes_its_normal_placement()
    {
        StoredWindow window(*home, "TViewLogFm");
        window.show();
        window.showMaximized();
        window.close();
        const QByteArray contents = home->Contents();
        // The state and the normal edges are stored apart, so a window closed while maximised
        // still has a smaller place to return to.
        QVERIFY(contents.contains("\nShowCmd=3\n"));
        QVERIFY(contents.contains("\nNormPos=224,98,463,356\n"));
    }

    void minimised_main_window_minimises_the_application()
    {
        home->Put("[TChronikaFm]\nShowCmd=2\n");
        StoredWindow other(*home, "TViewLogFm");
        // Shown before the main window, so that it is already open when the main window reads
        // ShowCmd=2 and takes it along.
        other.show();
        StoredWindow main(*home, "TChronikaFm", Role::MainWindow);
        main.show();
        QVERIFY(main.isMinimized());
        QVERIFY(other.isMinimized());
    }

    void minimised_other_window_minimises_only_itself()
    {
        home->Put("[TViewLogFm]\nShowCmd=2\n");
        StoredWindow main(*home, "TChronikaFm", Role::MainWindow);
        // The reverse of the test above: the main window is open first and must stay open when the
        // log window is minimised.
        main.show();
        StoredWindow log(*home, "TViewLogFm");
        log.show();
        QVERIFY(log.isMinimized());
        QVERIFY(!main.isMinimized());
    }

    void main_window_closed_while_minimised_starts_minimised()
    {
        {
            StoredWindow main(*home, "TChronikaFm", Role::MainWindow);
            main.show();
            main.showMinimized();
            main.close();
        }
        // The close must store the minimised state, not the normal one the window was first shown
        // with.
        QVERIFY(home->Contents().contains("\nShowCmd=2\n"));
        StoredWindow next(*home, "TChronikaFm", Role::MainWindow);
        next.show();
        QVERIFY(next.isMinimized());
    }

    void failed_write_is_shown_and_tried_again_at_shut_down()
    {
        // A folder cannot be opened for writing as a file, so the store fails when it tries to
        // write here.
        QDir().mkpath(home->Path()); // a folder where the file should be
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
            window.close();
            QVERIFY(!window.isVisible()); // closing goes on
            QCOMPARE(home->Messages(), QStringList{"Unable to write to OrvikChronika.INI."});
            // A failed write must not count as one, otherwise destruction would skip the second
            // try.
            QVERIFY(!window.store->WrittenSinceRead());
            // Clears the way while the window still exists, so that the try made when the block
            // ends succeeds.
            QVERIFY(QDir().rmdir(home->Path()));
        }
        // The second try is made by destruction, which writes Visible=1 even though the window was
        // closed by the user's route before.
        QVERIFY(home->Contents().endsWith("\nVisible=1\n"));
        QCOMPARE(home->Messages().size(), 1);
    }

    void failed_write_at_shut_down_is_shown_again()
    {
        QDir().mkpath(home->Path());
        {
            StoredWindow window(*home, "TViewLogFm");
            window.show();
            window.close();
        }
        // The folder stays in place this time: one message comes from the close and one from the
        // destruction.
        QCOMPARE(home->Messages(), QStringList({"Unable to write to OrvikChronika.INI.",
                                                "Unable to write to OrvikChronika.INI."}));
    }

private:
    std::unique_ptr<SettingsTestHome> home;
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::FormPlacementStoreTest)
#include "form_placement_store_test.moc"
