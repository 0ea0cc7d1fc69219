// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the store tests share: the widget test fixture (a temporary HOME
// holding the settings file, failure messages caught instead of shown), and
// a plain window hooked to its store the way the program's windows are.
#include <QCloseEvent>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "settings/settings_file_location.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/storage/form_placement_store.h"

namespace chronika {

class SettingsTestHome {
public:
    QString Path() const { return SettingsFilePathFor(QStringLiteral("/opt/orvik/OrvikChronika")); }
    QByteArray Contents() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Put(const QByteArray& bytes) const
    {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    const QStringList& Messages() const { return fixture.Failures(); }

    testing::WidgetTestFixture fixture;
};

// Designed at 224, 98 with a 239 x 258 client area.
class StoredWindow : public QWidget {
public:
    StoredWindow(const SettingsTestHome& home, const char* section,
                 FormPlacementStore::Role role = FormPlacementStore::Role::OtherWindow)
        : StoredWindow()
    {
        store = std::make_unique<FormPlacementStore>(*this, section, home.Path(), role);
    }
    ~StoredWindow() override { store->ShutDown(); }

    // The moments, as the program's windows call them.
    void setVisible(bool visible) override
    {
        if (visible && !isVisible())
            store->BeforeShow();
        QWidget::setVisible(visible);
    }

    std::unique_ptr<FormPlacementStore> store;

protected:
    // For a window that makes a store of its own.
    StoredWindow()
    {
        move(224, 98);
        resize(239, 258);
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        store->CloseAccepted();
    }
};

} // namespace chronika
