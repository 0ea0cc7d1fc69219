// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up: the windows created in order (main window, About box, log
// window, then the tool windows), wired to one another, and ended in the
// reverse order.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "calc/regional_settings.h"
#include "calc/today.h"

namespace chronika {

class BirthRangePort;
class BirthRangeWindow;
class HelpPort;
class ProgramHelp;
class TAboutBox;
class TChronikaFm;
class TViewLogFm;
class TreeCheckWindow;

struct ProgramSetup {
    RegionalSettings settings;
    TodayClock today;
    QString executableDir;        // the help file is looked for here
    QString settingsFilePath;     // empty: nothing is stored between runs
    HelpPort* helpPort = nullptr; // null: this build's own help viewer
};

class Program {
public:
    // Creates the windows; none is shown yet. Needs the application object.
    explicit Program(const ProgramSetup& setup);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, whose first showing restores the stored settings.
    void Start();

    TChronikaFm& MainWindow() const { return *main_; }
    TAboutBox& AboutBox() const { return *about_; }
    TViewLogFm& LogWindow() const { return *log_; }
    const ProgramHelp& Help() const { return *help_; }
    BirthRangeWindow& BirthRange() const { return *birthRange_; }
    TreeCheckWindow& TreeCheck() const { return *treeCheck_; }
    // What another window is handed to pass persons to the Birth Range window.
    BirthRangePort& BirthRangePersons() const;

private:
    std::unique_ptr<ProgramHelp> help_;
    std::unique_ptr<TChronikaFm> main_;
    std::unique_ptr<TAboutBox> about_;
    // Destroyed first: its shut-down write comes before the main window goes.
    std::unique_ptr<TViewLogFm> log_;
    // A tool window: destroyed before the log, so its own write comes first.
    std::unique_ptr<BirthRangeWindow> birthRange_;
    // Destroyed first of all: its worker stops before any window it reports to goes.
    std::unique_ptr<TreeCheckWindow> treeCheck_;
};

// The family-tree file named on the command line ("OrvikChronika
// family.ged"): the first argument after the program's that ends in .ged,
// any case; empty for none.
QString TreeFileArgument(const QStringList& arguments);

// The whole program: application object, title, windows, event loop. Returns
// the exit code. afterStart runs once the main window has been shown (a
// benchmark hooks in there).
int RunProgram(int& argc, char** argv, const std::function<void(TChronikaFm&)>& afterStart = {});

} // namespace chronika
