/*
 * Turns any exception into the text an operator reads. A DbError gives its own text, a
 * CurrencyOverflow a fixed message, and anything else the internal-error wording with what() as
 * detail. The step functions share one test for an unknown outcome, for both the text and the
 * icon.
 */
#include "core/failuretext.h"

#include "core/currency.h"
#include "core/database.h"

namespace jxc {

namespace {

const QString InternalError = QStringLiteral("程序内部错误");

} // namespace

QString failureText(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        return db->text();
    if (dynamic_cast<const CurrencyOverflow *>(&error))
        return QStringLiteral("金额超出范围");
    const QString detail = QString::fromLocal8Bit(error.what());
    // An exception with an empty what() gets the bare internal-error text, with no empty detail
    // line after it.
    return detail.isEmpty() ? InternalError : InternalError + QStringLiteral("\n详细信息：") + detail;
}

namespace {

bool outcomeUnknown(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    return db && db->kind() == DbErrorKind::OutcomeUnknown;
}

} // namespace

QString stepFailureText(const QString &failed, const std::exception &error)
{
    return outcomeUnknown(error) ? failureText(error) : failed + failureText(error);
}

MessageIcon stepFailureIcon(const std::exception &error)
{
    return outcomeUnknown(error) ? MessageIcon::Exclamation : MessageIcon::Critical;
}

QString currentFailureText()
{
    try {
        // Rethrows the exception being handled so that it can be sorted by type; with none being
        // handled, std::terminate is called.
        throw;
    } catch (const std::exception &e) {
        return failureText(e);
    } catch (...) {
        return InternalError;
    }
}

} // namespace jxc
