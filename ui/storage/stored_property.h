// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One control property that the main window keeps in the settings file: its
// key ("Birth_Text": control name, "_", property name) and how its value is
// written and read back. The window hands in a getter and a setter of the
// control; the setter is the control's ordinary one (an age field holds the
// value within its range, a date field fits the text into its template).
//
//   kind        written                               read back
//   Text        trimmed of blanks and control chars   trimmed the same way
//   ItemIndex   decimal                               not an integer -> 0
//   Number      shortest general form, "." always,    not a number -> unchanged
//               "5" not "5.0"
//   Checked     "True" / "False"                      "true"/"FALSE"... ; else unchanged
#include <QString>
#include <functional>

namespace chronika {

class StoredProperty {
public:
    static StoredProperty Text(QString key, std::function<QString()> get,
                               std::function<void(const QString&)> set);
    static StoredProperty ItemIndex(QString key, std::function<int()> get, std::function<void(int)> set);
    static StoredProperty Number(QString key, std::function<double()> get, std::function<void(double)> set);
    static StoredProperty Checked(QString key, std::function<bool()> get, std::function<void(bool)> set);

    const QString& Key() const { return key_; }
    // The control's value as the file holds it.
    QString StoredValue() const { return stored_(); }
    // Applies a value read from the file, or leaves the control as it is
    // when the value does not read as this kind.
    void Restore(const QString& stored) const { restore_(stored); }

private:
    StoredProperty(QString key, std::function<QString()> stored, std::function<void(const QString&)> restore);

    QString key_;
    std::function<QString()> stored_;
    std::function<void(const QString&)> restore_;
};

} // namespace chronika
