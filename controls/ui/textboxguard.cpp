#include "controls/ui/textboxguard.h"

#include "core/valuehelpers.h"

#include <QEvent>
#include <QLineEdit>
#include <QValidator>

namespace jxc {

namespace {

// Accepts every text once its control characters are dropped; the cursor stays after what was
// typed or pasted.
class ControlCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString kept = withoutControlCharacters(input);
        if (kept.size() != input.size()) {
            pos = int(withoutControlCharacters(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

} // namespace

void TextBoxGuard::guard(QLineEdit *box)
{
    if (box && !box->validator())
        box->setValidator(new ControlCharacterValidator(box));
}

bool TextBoxGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        guard(qobject_cast<QLineEdit *>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace jxc
