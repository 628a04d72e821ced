/*
 * Settles, from environment variables and the command line, which Qt platform the program will use
 * and whether it can work, and words the message for when it cannot. One part steers Wayland
 * sessions to X11 where a display is named, another tries that display, and a third compares the
 * platforms asked for with those the plugins offer. Most checks take the environment as a
 * function, so that they can run on made-up values; the short overloads pass the real one.
 */
#include "platform/DisplayPlatform.h"

#include "model/TerminalLine.h"
#include "platform/XcbLibrary.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define TINTORA_X11_DESKTOP
#endif

// An empty result means that Qt's choice is left alone. WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0
// gives "xcb"; without DISPLAY, or with QT_QPA_PLATFORM already set, the result is empty.
QByteArray PreferredQtPlatform(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return {};
    if (IsWaylandSession(environment) && !environment("DISPLAY").isEmpty())
        return "xcb";
    return {};
}

namespace {
QByteArray SystemEnvironment(const char* name) {
    return qgetenv(name);
}
} // namespace

bool IsWaylandSession(const std::function<QByteArray(const char*)>& environment) {
    // A variable set to nothing counts as unset here, and either sign of Wayland is enough.
    return !environment("WAYLAND_DISPLAY").isEmpty() ||
           environment("XDG_SESSION_TYPE") == "wayland";
}

bool IsWaylandSession() {
    return IsWaylandSession(SystemEnvironment);
}

// Must run before the QApplication is made, because Qt reads the variable while constructing it.
void ChooseQtPlatform() {
    const QByteArray platform = PreferredQtPlatform(SystemEnvironment);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

const char* const NoDisplayMessage =
    "Tintora needs a graphical session (X11, or Wayland with XWayland), "
    "and neither DISPLAY nor WAYLAND_DISPLAY is set.\n";

bool HasDisplay(const std::function<QByteArray(const char*)>& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return !environment("QT_QPA_PLATFORM").isEmpty() || !environment("DISPLAY").isEmpty() ||
           !environment("WAYLAND_DISPLAY").isEmpty();
#else
    Q_UNUSED(environment);
    return true;
#endif
}

bool HasDisplay() {
    return HasDisplay(SystemEnvironment);
}

namespace {
// The display Qt will open, when it will use X11: its own platform choice
// falls on X11 wherever DISPLAY is set and no other platform is chosen
// (in a Wayland session, ChooseQtPlatform has made that choice already).
QByteArray X11DisplayToOpen() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // The prefix test also accepts "xcb" followed by plugin parameters after a colon.
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return {};
    return qgetenv("DISPLAY");
}
} // namespace

bool DisplayReachable() {
#ifdef TINTORA_X11_DESKTOP
    const QByteArray display = X11DisplayToOpen();
    // No X11 display is going to be opened, so there is nothing to try and nothing to object to.
    if (display.isEmpty())
        return true;
    const TXcbLibrary* xcb = XcbLibrary();
    if (!xcb)
        return true; // Qt will say what is missing.
    // xcb hands back a connection object even when connecting fails, so the error has to be asked
    // for, and the object is released in both cases.
    TXcbConnection* connection = xcb->Connect(display.constData(), nullptr);
    const bool reachable = xcb->ConnectionHasError(connection) == 0;
    xcb->Disconnect(connection);
    return reachable;
#else
    return true;
#endif
}

QByteArray UnreachableDisplayMessage() {
    const QString display = OneTerminalLine(QString::fromLocal8Bit(X11DisplayToOpen()));
    return (QStringLiteral("Tintora cannot open the X11 display \"") + display +
            QStringLiteral("\" named in DISPLAY: the X server is not running there, or does not "
                           "let this user in."))
               .toLocal8Bit() +
           '\n';
}

namespace {
// The value after a Qt option, as Qt reads it: the next argument, after one
// dash or two.
QString QtOptionValue(const QStringList& arguments, QStringView name) {
    QString value;
    // Starts after the program's name and stops before the last argument, so an option with no
    // value behind it is ignored. The last occurrence wins: "-platform xcb --platform wayland"
    // gives "wayland".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QStringView argument = arguments[i];
        // Drops one of two dashes, so that both spellings meet the same comparison below.
        if (argument.startsWith(u"--"))
            argument = argument.mid(1);
        if (argument.startsWith(u'-') && argument.mid(1) == name)
            value = arguments[++i];
    }
    return value;
}

bool IsPlatformPlugin(const QJsonObject& metaData) {
    // The interface name is searched for inside the identifier, so a prefix or version around it
    // does not matter.
    return metaData.value(QStringLiteral("IID"))
        .toString()
        .contains(QStringLiteral("QPlatformIntegrationFactoryInterface"));
}

void AddKeys(const QJsonObject& metaData, QStringList& keys) {
    const QJsonArray named = metaData.value(QStringLiteral("MetaData"))
                                 .toObject()
                                 .value(QStringLiteral("Keys"))
                                 .toArray();
    for (const QJsonValue& key : named)
        keys.append(key.toString());
}
} // namespace

QStringList RequestedQtPlatforms(const QStringList& arguments,
                                 const std::function<QByteArray(const char*)>& environment) {
    // The command line goes before the variable, which is read only when the option is absent or
    // empty.
    QString asked = QtOptionValue(arguments, u"platform");
    if (asked.isEmpty())
        asked = QString::fromLocal8Bit(environment("QT_QPA_PLATFORM"));
    QStringList names;
    for (const QString& entry : asked.split(u';', Qt::SkipEmptyParts)) {
        // Keeps the name and drops the plugin's parameters: "wayland;xcb:a=b" gives "wayland" and
        // "xcb".
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList QtPlatformsIn(const QStringList& folders) {
    QStringList keys;
    // Platforms linked into the program have no file in any folder, so they are gathered
    // separately.
    const QList<QStaticPlugin> builtIn = QPluginLoader::staticPlugins();
    for (const QStaticPlugin& plugin : builtIn) {
        if (IsPlatformPlugin(plugin.metaData()))
            AddKeys(plugin.metaData(), keys);
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A folder that does not exist just lists no files, so callers may pass places that are
        // only possible.
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString& file : files) {
            // Reads the plugin's description without loading it.
            const QJsonObject metaData = QPluginLoader(dir.filePath(file)).metaData();
            if (IsPlatformPlugin(metaData))
                AddKeys(metaData, keys);
        }
    }
    // The same plugin may lie in several of the folders.
    keys.removeDuplicates();
    return keys;
}

QStringList QtPlatformFolders(const QStringList& arguments,
                              const std::function<QByteArray(const char*)>& environment,
                              const QString& programFolder) {
    QStringList folders;
    const QString option = QtOptionValue(arguments, u"platformpluginpath");
    if (!option.isEmpty())
        folders.append(option);
    const QString own = QString::fromLocal8Bit(environment("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (!own.isEmpty())
        folders.append(own);
    const QStringList pluginPaths = QString::fromLocal8Bit(environment("QT_PLUGIN_PATH"))
                                        .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // These entries name plugin roots, so the platforms subfolder is added; the two settings above
    // name the platform folder itself and are taken as they are.
    for (const QString& path : pluginPaths)
        folders.append(path + QStringLiteral("/platforms"));
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (!programFolder.isEmpty())
        folders.append(programFolder + QStringLiteral("/platforms"));
    return folders;
}

QString MissingQtPlatformMessage(const QStringList& arguments,
                                 const std::function<QByteArray(const char*)>& environment,
                                 const QString& programFolder) {
    const QStringList asked = RequestedQtPlatforms(arguments, environment);
    // Without an explicit request there is no name to report as missing, and empty means no
    // complaint.
    if (asked.isEmpty())
        return {};
    QStringList offered = QtPlatformsIn(QtPlatformFolders(arguments, environment, programFolder));
    // One match is enough, since Qt tries the names of the list in turn; with "wayland;xcb" asked
    // and only xcb installed, no message results.
    for (const QString& name : asked) {
        if (offered.contains(name, Qt::CaseInsensitive))
            return {};
    }
    offered.sort(Qt::CaseInsensitive);
    // Follows the same precedence as RequestedQtPlatforms, so that the message blames the setting
    // the names came from.
    const QString from = QtOptionValue(arguments, u"platform").isEmpty()
                             ? QStringLiteral("QT_QPA_PLATFORM")
                             : QStringLiteral("-platform");
    // All three texts go in through a single arg call, so a "%2" inside a requested name is not
    // itself replaced.
    return OneTerminalLine(
        QStringLiteral("tintora: no Qt platform plugin for \"%1\" (named in %2); "
                       "the platforms installed are %3")
            .arg(asked.join(u';'), from,
                 offered.isEmpty() ? QStringLiteral("none") : offered.join(QStringLiteral(", "))));
}

QString MissingQtPlatformMessage(const QStringList& arguments, const QString& programFolder) {
    return MissingQtPlatformMessage(arguments, SystemEnvironment, programFolder);
}
