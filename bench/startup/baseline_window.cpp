// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt Widgets program whose
// window holds the same kinds of controls as the main window (menu bar with
// shortcuts, tab bar, panels, labels, line edits, drop-down lists, picture
// buttons, status bar) and nothing of the program. It prints the monotonic
// clock once its first paint has been flushed, then quits.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>

#include "first_paint_probe.h"

// Places every control by hand at fixed pixel positions, without layouts, then shows the window
// and enters the event loop. The probe is installed on the window before show, so that it cannot
// miss the first paint; its quit is what makes app.exec return. Widgets made with new are deleted
// by their parents, while the application, the probe and the window live on the stack and go in
// reverse order, the window first.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    QMainWindow window;
    QFont face = window.font();
    face.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    face.setPointSize(8);
    window.setFont(face);

    // The first string of a row is the menu's title, the rest its entries. Short rows are filled
    // up with null pointers, which end the loop over the entries.
    const char* menus[][6] = {{"&File", "E&xit"},
                              {"Options", "Tool Tips", "Auto Copy", "View &Log", "Months", "Top"},
                              {"&Help", "About", "View &Help", "&Search", "&Index", "&Contents"}};
    for (const auto& entries : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(entries[0]));
        // Both tests are needed: "&File" stops at a null after one entry, while the other two rows
        // are full and have no null to stop at.
        for (int i = 1; i < 6 && entries[i]; ++i) {
            QAction* action = menu->addAction(QString::fromLatin1(entries[i]));
            // i starts at 1, so the first entry of a menu gets Ctrl+B and the fifth Ctrl+F.
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)));
            action->setCheckable(true);
        }
    }
    window.menuBar()->addAction(QStringLiteral("&Restart"));

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* tabs = new QTabBar(client);
    for (const char* caption : {"&Age at Event", "&Birth Date", "&Event Date"})
        tabs->addTab(QString::fromLatin1(caption));
    tabs->setGeometry(0, 0, 231, 25);
    for (int panel = 0; panel < 3; ++panel) {
        auto* frame = new QFrame(client);
        // Tops at 24, 56 and 88 with a height of 33, so neighbouring panels share one row of
        // pixels.
        frame->setGeometry(0, 24 + 32 * panel, 225, 33);
        new QLabel(QStringLiteral("Date Of Event"), frame);
        auto* field = new QLineEdit(QStringLiteral("01/01/1901"), frame);
        field->setGeometry(72, 4, 121, 21);
    }
    // Boxes at x 80, 132 and 184, each 41 wide with 11 pixels between. They lie over the third
    // panel and show because siblings created later are stacked on top.
    for (int i = 0; i < 3; ++i)
        (new QLineEdit(QStringLiteral("0"), client))->setGeometry(80 + 52 * i, 104, 41, 21);
    auto* qualifiers = new QComboBox(client);
    qualifiers->addItems({QString(), QStringLiteral("Abt "), QStringLiteral("C ")});
    qualifiers->setGeometry(40, 136, 49, 21);
    auto* patterns = new QComboBox(client);
    for (int i = 0; i < 10; ++i)
        patterns->addItem(QStringLiteral("dd mmmm yyyyy"));
    patterns->setGeometry(96, 136, 129, 21);
    new QLabel(QStringLiteral("Format"), client);
    auto* calculate = new QPushButton(client);
    // The pictures come from the current style, so no image files are needed.
    calculate->setIcon(window.style()->standardIcon(QStyle::SP_DialogApplyButton));
    calculate->setGeometry(0, 162, 25, 25);
    auto* copy = new QPushButton(client);
    copy->setIcon(window.style()->standardIcon(QStyle::SP_DialogSaveButton));
    copy->setGeometry(24, 162, 25, 25);
    (new QLineEdit(client))->setGeometry(56, 163, 169, 20);
    // The stretch of 1 lets the label take the spare width of the status bar.
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Please select calculation type")), 1);

    window.move(224, 98);
    window.resize(231, 232);
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
