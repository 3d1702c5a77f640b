#pragma once
// The window in a test: a program folder of its own (settings, methods and
// crops copied from the build), the document, messages recorded instead of
// shown, file dialogs answered by the test.

#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "io/settings_files.h"
#include "support/files.h"
#include "support/recording_ui.h"
#include "ui/main_window.h"

namespace tervo::testing {

class ScriptedFiles : public ui::FileChooser {
   public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return save; }
    QString open;
    QString save;
};

// Copies the program's settings, methods and crop files into a folder.
inline void copyProgramFiles(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(TERVO_BIN_DIR)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".ini" || extension == ".txt") &&
            entry.path().filename() != "coloption.txt")
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

inline std::string exampleSeason(const char* name) {
    return std::string(TERVO_BIN_DIR) + "/examples/" + name;
}

// One run of the program: start-up as the program does it, then the window.
class Program {
   public:
    explicit Program(const std::filesystem::path& directory) : doc(Locale::italian()) {
        FileError error;
        started = startProgram(doc, directory.string(), ui, error);
        window = std::make_unique<ui::MainWindow>(doc, ui, files);
        window->show();
    }
    ui::Grid* grid(TableId table) const { return window->grid(table); }
    template <typename T = QWidget>
    T* control(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }

    SimulationDocument doc;
    RecordingUserInterface ui;
    ScriptedFiles files;
    bool started = false;
    std::unique_ptr<ui::MainWindow> window;
};

// What tervo-batch prints for a season, with the Italian decimal comma.
inline QStringList batchRun(const QStringList& arguments) {
    QProcess batch;
    batch.start(QStringLiteral(TERVO_BATCH), arguments);
    batch.waitForFinished(60000);
    return QString::fromUtf8(batch.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One CSV line into its fields (quoted fields may hold commas).
inline QStringList csvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    fields << field;
    return fields;
}

}  // namespace tervo::testing
