#pragma once

#include <QString>

#include <stdexcept>

namespace jxc {

// A print that cannot run: a missing or unreadable template, a template that names something
// the database does not have, a record that is gone. The text is shown to the operator as it
// stands and names the file or the type code concerned.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace jxc
