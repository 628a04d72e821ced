#include "store/KeptPlaces.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The variable's folder where it names one; a relative path is invalid by
// the XDG rule, and ignored as an empty one is.
QString FolderOf(const char* variable) {
    const QString folder = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(folder) ? QDir::fromNativeSeparators(folder) : QString();
}

} // namespace

QString KeptFolder(TKeptPlace place) {
    const char* variable = place == TKeptPlace::Settings ? "XDG_CONFIG_HOME"
                           : place == TKeptPlace::State  ? "XDG_STATE_HOME"
                                                         : "XDG_DATA_HOME";
#ifdef Q_OS_WIN
    QString base = FolderOf(variable);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    // Qt knows the state folder from 6.7 only; the XDG rule is followed here
    // for the state and the data, so that every Qt the program builds with
    // puts the files in the same place. The settings have always been Qt's
    // generic configuration folder, which follows the same rule.
    QString base;
    switch (place) {
    case TKeptPlace::Settings:
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    case TKeptPlace::State:
        base = FolderOf(variable);
        if (base.isEmpty())
            base = QDir::homePath() + u"/.local/state"_s;
        break;
    case TKeptPlace::Data:
        base = FolderOf(variable);
        if (base.isEmpty())
            base = QDir::homePath() + u"/.local/share"_s;
        break;
    }
#endif
    return base + u"/tintora"_s;
}
