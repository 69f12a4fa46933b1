#pragma once

// A code box backed by a picker and a lookup (a member number, for instance): the picker fills the box,
// and what the box holds is looked up, with a refusal shown and the box focused.

#include "ui/FieldKit.h"
#include "ui/Openers.h"

#include <QLineEdit>
#include <functional>

namespace hotel {

template <class T> using LookUp = std::function<Read<T>(const QString &code)>;
using Pick = std::function<QString()>;

// The member picker other areas offer, for a window; none when no area offers one.
inline Pick memberPicker(const Openers &openers, TdmData &dm, QWidget *window)
{
    if (!openers.pickMember)
        return {};
    return [&openers, &dm, window] { return openers.pickMember(dm, window); };
}

// Enter in the box: an empty box opens the picker first (when there is one) and takes its choice.
// A box left empty gives Missing without a message, focused.
template <class T> Read<T> lookUpCode(QWidget *window, QLineEdit *box, const Pick &pick, const LookUp<T> &lookUp)
{
    if (box->text().trimmed().isEmpty() && pick) {
        const QString picked = pick().trimmed();
        if (!picked.isEmpty())
            box->setText(picked);
    }
    if (box->text().trimmed().isEmpty()) {
        box->setFocus();
        return Read<T>::none();
    }
    const Read<T> found = lookUp(box->text());
    if (!showResult(window, found) && found.focus.isEmpty())
        box->setFocus();
    return found;
}

// The picker button: its choice replaces the box's text and is looked up. A cancelled picker changes
// nothing and gives Missing without a message.
template <class T> Read<T> pickCode(QWidget *window, QLineEdit *box, const Pick &pick, const LookUp<T> &lookUp)
{
    if (!pick || box->isReadOnly())
        return Read<T>::none();
    const QString picked = pick().trimmed();
    if (picked.isEmpty())
        return Read<T>::none();
    box->setText(picked);
    return lookUpCode(window, box, Pick(), lookUp);
}

} // namespace hotel
