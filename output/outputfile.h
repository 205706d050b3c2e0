#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace jxc {

class CheckedFile;

// A file the operator asks for (a PDF file, an Excel or Word export), which appears whole under
// its name or not at all: written under a temporary name beside it (core/wholefile.h), checked,
// written to the disk, and only then given the name. When anything fails, ReportError says
// "不能写入文件：NAME" and nothing is left: neither the temporary file nor a part of the new one;
// a file that held the name before still holds it.
//
//     OutputFile file(path);             // refused at once when the name cannot take a file
//     ... write to file.device(), or to the file file.temporaryPath() names ...
//     file.commit();                     // now the file has the name; path() says which
//
// An OutputFile destroyed without commit() deletes its temporary file.
class OutputFile {
public:
    // The name the operator chose in a save dialog, which asked before replacing a file there: a
    // regular file that has the name now is replaced, and the new file keeps its permissions; a
    // file that takes a free name meanwhile is left as it is and the file refused. A name that is
    // no regular file (a pipe, a device, a folder), a file this account may not write, or one of
    // the open database's files is refused without being opened; so is a file in a folder that
    // takes no new file, which cannot be replaced whole, saying so.
    explicit OutputFile(const QString &path);
    // A new file in `folder`, named `name` + `suffix`, or, when that name is taken by the time the
    // file is complete, the first of "name (2)" + suffix, "name (3)" + suffix … that is free.
    OutputFile(const QString &folder, const QString &name, const QString &suffix);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The temporary file, open for writing.
    QIODevice &device();
    // The temporary file's name, for a writer that opens the file itself.
    QString temporaryPath() const { return m_temp; }
    // Checks what was written, writes it to the disk and gives it its name. Throws ReportError
    // when any write failed or the name cannot be had, having deleted the temporary file.
    void commit();
    // The name the file has (once committed).
    QString path() const { return m_path; }

private:
    [[noreturn]] void fail(const QString &text = QString());
    void place();

    QString m_path;                     // the name as given, then as taken
    QString m_target;                   // where the file goes: the name given, its links followed
    QString m_folder, m_name, m_suffix; // a numbered new file's parts; m_folder empty otherwise
    bool m_replace = false;             // the name held a regular file when it was chosen
    QString m_temp;
    std::unique_ptr<CheckedFile> m_device;
    bool m_done = false;
};

} // namespace jxc
