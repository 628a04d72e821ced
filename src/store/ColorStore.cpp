#include "store/ColorStore.h"

#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"
#include "store/KeptPlaces.h"
#include "store/LockedFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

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

} // namespace

QString ProgramStateFolder() {
    return KeptFolder(TKeptPlace::State);
}

QString HistoryFilePath() {
    return ProgramStateFolder() + u"/history.txt"_s;
}

QString SavedColorsFilePath() {
    return KeptFolder(TKeptPlace::Data) + u"/colours.txt"_s;
}

// What a rewrite did, for the store to take in.
struct TColorStore::TWritten {
    bool Done = false;
    std::vector<TNamedColor> Colors; // the file's, where Done
    QString Error;                   // why not, where not Done
    QStringList Notices;
    // The colours of a damaged file that was moved aside, which a rewrite
    // that failed after the move must not lose.
    std::optional<std::vector<TNamedColor>> MovedAside;
};

TColorStore::TColorStore(TColorFileKind kind, QString path, TWrites writes)
    : kind_(kind), path_(std::move(path)), writes_(writes) {
    Reload();
}

TColorStore::~TColorStore() {
    writes_.Finish();
}

QStringList TColorStore::TakeNotices() {
    return std::exchange(notices_, {});
}

void TColorStore::Reload() {
    // A write under way takes in the file under its lock, and the memory
    // then takes in its result; read meanwhile, a damaged file being moved
    // aside would be missing for a moment.
    if (writing_)
        return;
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
        unmovedProblem_ = content.Problem;
        unmovedColors_ = int(content.Colors.size());
        Write();
        break;
    }
}

void TColorStore::Change(const TChange& change) {
    change(colors_);
    pending_.push_back(change);
    Write();
}

void TColorStore::Write() {
    writeWanted_ = true;
    // One write at a time, so that they reach the file in order; the next
    // takes every change that came meanwhile.
    if (writing_)
        return;
    writing_ = true;
    writeWanted_ = false;
    auto written = std::make_shared<TWritten>();
    writes_.Run([this, written, changes = pending_] { *written = Rewrite(changes); },
                [this, written, count = pending_.size()] { TakeIn(*written, count); });
}

TColorStore::TWritten TColorStore::Rewrite(const std::vector<TChange>& changes) const {
    TWritten result;
    result.Done = RewriteLocked(
        path_,
        [&]() -> std::optional<QByteArray> {
            // What another instance wrote since is taken in here; its own
            // read of the file waits for this write to end.
            TColorFileContent content = ReadColorFile(path_, kind_);
            if (content.State == TColorFileState::Unreadable) {
                result.Error = content.Problem;
                return std::nullopt;
            }
            std::vector<TNamedColor> colors;
            if (content.State == TColorFileState::Damaged ||
                content.State == TColorFileState::Later) {
                const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
                QString aside = u"%1.damaged-%2"_s.arg(path_, stamp);
                for (int n = 2; QFileInfo::exists(aside); ++n)
                    aside = u"%1.damaged-%2-%3"_s.arg(path_, stamp, QString::number(n));
                if (!QFile::rename(path_, aside)) {
                    result.Error = u"cannot move %1 aside"_s.arg(path_);
                    return std::nullopt;
                }
                result.Notices << u"%1 could not be read (%2); it was moved to %3, and the "
                                  u"colours that could be read are kept (%4)."_s.arg(
                                      path_, content.Problem, aside,
                                      QString::number(content.Colors.size()));
                AddMissing(colors, content.Colors, kind_);
                result.MovedAside = std::move(content.Colors);
            } else {
                colors = std::move(content.Colors);
            }
            for (const TChange& change : changes)
                change(colors);
            result.Colors = colors;
            return ColorFileText(colors, kind_);
        },
        &result.Error);
    return result;
}

void TColorStore::TakeIn(const TWritten& written, std::size_t changes) {
    writing_ = false;
    for (const QString& notice : written.Notices)
        Tell(notice);
    if (written.Done) {
        pending_.erase(pending_.begin(), pending_.begin() + qsizetype(changes));
        colors_ = written.Colors;
        for (const TChange& change : pending_)
            change(colors_);
        unmovedProblem_.clear();
        if (writeWanted_)
            Write();
        return;
    }
    writeWanted_ = false;
    // Should this write fail after the damaged file went aside, the next
    // one puts its colours back.
    if (written.MovedAside)
        pending_.insert(pending_.begin(), [read = *written.MovedAside, kind = kind_](auto& colors) {
            AddMissing(colors, read, kind);
        });
    if (!toldNotKept_) {
        Tell(u"%1; colours will be kept only while the program runs."_s.arg(written.Error));
        toldNotKept_ = true;
    }
    if (!unmovedProblem_.isEmpty() && !toldUnmoved_) {
        Tell(u"%1 could not be read (%2); the colours that could be read are used (%3)."_s.arg(
            path_, unmovedProblem_, QString::number(unmovedColors_)));
        toldUnmoved_ = true;
    }
}

void TColorStore::Tell(const QString& message) {
    notices_ << StoreLabel(kind_) + u": "_s + message;
    if (heard_)
        heard_();
}

TColorHistory::TColorHistory(const QString& path, TWrites writes)
    : TColorStore(TColorFileKind::History, path, writes) {}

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

TSavedColors::TSavedColors(const QString& path, TWrites writes)
    : TColorStore(TColorFileKind::Saved, path, writes) {}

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

int TSavedColors::AddAll(const std::vector<TNamedColor>& colors) {
    std::vector<TNamedColor> entries;
    for (const TNamedColor& color : colors) {
        TNamedColor entry{color.Color, CleanColorName(color.Name)};
        if (entry.Name.isEmpty())
            entry.Name = ColorNames->Strings(NearestNamedColor(color.Color).Index);
        if (!ContainsColor(entries, entry, TColorFileKind::Saved))
            entries.push_back(entry);
    }
    const auto add = [entries](std::vector<TNamedColor>& saved) {
        int left = 0;
        for (const TNamedColor& entry : entries) {
            if (ContainsColor(saved, entry, TColorFileKind::Saved))
                continue;
            if (int(saved.size()) >= MostSavedColors)
                ++left;
            else
                saved.push_back(entry);
        }
        return left;
    };
    // What finds no room is told from the colours in memory; the file, which
    // another instance may have added to, decides in the end.
    std::vector<TNamedColor> inMemory = Colors();
    const int left = add(inMemory);
    if (inMemory.size() != Colors().size())
        Change([add](std::vector<TNamedColor>& saved) { add(saved); });
    return left;
}

void TSavedColors::Remove(const TNamedColor& color) {
    Change([color](std::vector<TNamedColor>& colors) { std::erase(colors, color); });
}
