#include "ColorStore.h"

#include "ColorNameUnit.h"
#include "ColorReport.h"
#include "LockedFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString StoreLabel(TColorFileKind kind) {
    return kind == TColorFileKind::History ? u"Colour history"_s : u"Saved colours"_s;
}

// Colours read from a damaged file go back in after the colours written
// since, where they are not there already.
void AddMissing(std::vector<TNamedColor>& colors, const std::vector<TNamedColor>& read,
                TColorFileKind kind) {
    for (const TNamedColor& color : read)
        if (int(colors.size()) < MostColorsOf(kind) && !ContainsColor(colors, color, kind))
            colors.push_back(color);
}

// Qt knows the state folder from 6.7 only; the XDG rule is followed here for
// both folders, so that every Qt the program builds with puts the files in
// the same place. A relative path in the variable is invalid, and ignored.
QString XdgFolder(const char* variable, const QString& underHome) {
    const QString folder = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(folder) ? folder : QDir::homePath() + underHome;
}

} // namespace

QString HistoryFilePath() {
    return XdgFolder("XDG_STATE_HOME", u"/.local/state"_s) + u"/tintora/history.txt"_s;
}

QString SavedColorsFilePath() {
    return XdgFolder("XDG_DATA_HOME", u"/.local/share"_s) + u"/tintora/colours.txt"_s;
}

TColorStore::TColorStore(TColorFileKind kind, QString path) : kind_(kind), path_(std::move(path)) {
    Reload();
}

QStringList TColorStore::TakeNotices() {
    return std::exchange(notices_, {});
}

void TColorStore::Reload() {
    TColorFileContent content = ReadColorFile(path_, kind_);
    switch (content.State) {
    case TColorFileState::Missing:
    case TColorFileState::Good:
        colors_ = std::move(content.Colors);
        for (const TChange& change : pending_)
            change(colors_);
        break;
    case TColorFileState::Unreadable:
        // Written over, the file would lose colours that may be in it; the
        // memory goes on alone.
        if (!toldNotKept_) {
            Tell(u"%1; colours will be kept only while the program runs."_s.arg(content.Problem));
            toldNotKept_ = true;
        }
        break;
    case TColorFileState::Damaged:
    case TColorFileState::Later:
        // Moved aside under the lock, and what could be read written back.
        colors_ = content.Colors;
        for (const TChange& change : pending_)
            change(colors_);
        // Where it cannot be moved, the damage is told all the same.
        if (!Write() && !toldUnmoved_) {
            Tell(u"%1 could not be read (%2); the colours that could be read are used (%3)."_s.arg(
                path_, content.Problem, QString::number(content.Colors.size())));
            toldUnmoved_ = true;
        }
        break;
    }
}

void TColorStore::Change(const TChange& change) {
    change(colors_);
    pending_.push_back(change);
    Write();
}

bool TColorStore::Write() {
    std::vector<TNamedColor> written;
    QString error;
    const bool done = RewriteLocked(
        path_,
        [&]() -> std::optional<QByteArray> {
            // What another instance wrote since is taken in here; its own
            // read of the file waits for this write to end.
            TColorFileContent content = ReadColorFile(path_, kind_);
            if (content.State == TColorFileState::Unreadable) {
                error = content.Problem;
                return std::nullopt;
            }
            if (content.State == TColorFileState::Damaged ||
                content.State == TColorFileState::Later) {
                if (!MoveAside(content, &error))
                    return std::nullopt;
                // Should this write fail, the next one puts them back.
                pending_.insert(pending_.begin(),
                                [read = content.Colors, kind = kind_](auto& colors) {
                                    AddMissing(colors, read, kind);
                                });
                content.Colors.clear();
            }
            written = std::move(content.Colors);
            for (const TChange& change : pending_)
                change(written);
            return ColorFileText(written, kind_);
        },
        &error);
    if (done) {
        colors_ = std::move(written);
        pending_.clear();
    } else if (!toldNotKept_) {
        Tell(u"%1; colours will be kept only while the program runs."_s.arg(error));
        toldNotKept_ = true;
    }
    return done;
}

bool TColorStore::MoveAside(const TColorFileContent& content, QString* error) {
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString aside = u"%1.damaged-%2"_s.arg(path_, stamp);
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = u"%1.damaged-%2-%3"_s.arg(path_, stamp, QString::number(n));
    if (!QFile::rename(path_, aside)) {
        *error = u"cannot move %1 aside"_s.arg(path_);
        return false;
    }
    Tell(u"%1 could not be read (%2); it was moved to %3, and the colours that could be read "
         u"are kept (%4)."_s.arg(path_, content.Problem, aside,
                                 QString::number(content.Colors.size())));
    return true;
}

void TColorStore::Tell(const QString& message) {
    notices_ << StoreLabel(kind_) + u": "_s + message;
}

TColorHistory::TColorHistory(const QString& path) : TColorStore(TColorFileKind::History, path) {}

void TColorHistory::Add(TRgb color) {
    Change([color](std::vector<TNamedColor>& colors) {
        std::erase_if(colors, [color](const TNamedColor& c) { return c.Color == color; });
        colors.insert(colors.begin(), {color, {}});
        if (colors.size() > HistoryLength)
            colors.resize(HistoryLength);
    });
}

void TColorHistory::Clear() {
    Change([](std::vector<TNamedColor>& colors) { colors.clear(); });
}

TSavedColors::TSavedColors(const QString& path) : TColorStore(TColorFileKind::Saved, path) {}

bool TSavedColors::Add(TRgb color, const QString& name) {
    TNamedColor entry{color, CleanColorName(name)};
    if (entry.Name.isEmpty())
        entry.Name = ColorNames->Strings(NearestNamedColor(color).Index);
    if (ContainsColor(Colors(), entry, TColorFileKind::Saved))
        return true;
    if (int(Colors().size()) >= MostSavedColors)
        return false;
    Change([entry](std::vector<TNamedColor>& colors) {
        if (int(colors.size()) < MostSavedColors &&
            !ContainsColor(colors, entry, TColorFileKind::Saved))
            colors.push_back(entry);
    });
    return true;
}

void TSavedColors::Remove(const TNamedColor& color) {
    Change([color](std::vector<TNamedColor>& colors) { std::erase(colors, color); });
}
