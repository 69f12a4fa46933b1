/*
 * A cash collection window for one amount due: it shows the amount, takes the sum handed over, and
 * shows the change that changeFor derives from the two. The change box is refreshed on every
 * change of the handed-over box, and handedOver and change read that box directly. collect runs
 * the window modally and copies both figures only when it was confirmed.
 */
#include "billing/uFrmFKman.h"

#include "billing/BillingWidgets.h"
#include "billing/Settlement.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Wraps the kit's money box with a larger bold font. The call is qualified because this moneyBox
// hides the hotel one inside the anonymous namespace.
NumberBox *moneyBox(const QString &name, bool readOnly, QWidget *parent)
{
    NumberBox *box = hotel::moneyBox(parent, name.toLatin1().constData(), kMoneyFormat);
    box->setReadOnly(readOnly);
    if (readOnly) {
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f3f3; }"));
    }
    QFont f = box->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    box->setFont(f);
    box->setMinimumWidth(200);
    return box;
}

} // namespace

// The change box starts at changeFor(amountDue, 0), because nothing has been handed over yet.
TFrmFKman::TFrmFKman(double amountDue, QWidget *parent) : QDialog(parent), m_amountDue(amountDue)
{
    setObjectName(QStringLiteral("FrmFKman"));
    setWindowTitle(QStringLiteral("收费窗口"));

    auto *title = new QLabel(QStringLiteral("现金支付窗口"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);

    m_ceXFtotal = moneyBox(QStringLiteral("ceXFtotal"), true, this);
    m_ceKHZFprice = moneyBox(QStringLiteral("ceKHZFprice"), false, this);
    m_ceZLprice = moneyBox(QStringLiteral("ceZLprice"), true, this);
    m_ceXFtotal->setValue(amountDue);
    m_ceKHZFprice->setValue(0);
    m_ceZLprice->setValue(changeFor(amountDue, 0));

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *close = makeButton(this, "btnClose", QStringLiteral("关闭"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // m_amountDue is fixed for the window's life, so the change follows only the typed amount.
    connect(m_ceKHZFprice, &NumberBox::valueChanged, this, [this](double handed) { m_ceZLprice->setValue(changeFor(m_amountDue, handed)); });

    auto *grid = new QGridLayout;
    FieldRows rows(grid);
    rows.add(QStringLiteral("消费金额："), m_ceXFtotal);
    m_lblKHZFprice = rows.add(handedOverLabel(amountDue), m_ceKHZFprice);
    m_lblKHZFprice->setObjectName(QStringLiteral("lblKHZFprice"));
    rows.add(QStringLiteral("找零金额："), m_ceZLprice);
    // Gives each label in column 0 the enlarged font of the money boxes; rows without a widget
    // there are skipped.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem *item = grid->itemAtPosition(r, 0); item && item->widget())
            item->widget()->setFont(m_ceXFtotal->font());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Enter in the amount moves to "确定", Enter there confirms.
    installEnterNavigation(this);
    m_ceKHZFprice->setFocus();
}

double TFrmFKman::handedOver() const
{
    return m_ceKHZFprice->value();
}

double TFrmFKman::change() const
{
    // Recomputed from the handed-over box with the same formula the change box uses, not read back
    // from that box.
    return changeFor(m_amountDue, m_ceKHZFprice->value());
}

// When the window is closed or rejected, handedOver and change stay 0; both are read before the
// window is destroyed on return.
TFrmFKman::Payment TFrmFKman::collect(double amountDue, QWidget *parent)
{
    TFrmFKman window(amountDue, parent);
    Payment payment;
    payment.confirmed = window.exec() == QDialog::Accepted;
    if (payment.confirmed) {
        payment.handedOver = window.handedOver();
        payment.change = window.change();
    }
    return payment;
}

} // namespace hotel
