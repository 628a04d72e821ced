#pragma once

// Folders of a test's own for every file the program keeps (its settings,
// the colour history and the saved colours), which the XDG variables point
// to while it lives: a test starts with none of them, and never touches the
// developer's own.

#include <QTemporaryDir>

namespace fixture {

class KeptFolders {
public:
    KeptFolders() {
        qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
    }
    bool IsValid() const { return folder_.isValid(); }
    QString Path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

} // namespace fixture
