#include "catalogue/CatalogueWidgets.h"

#include "ui/DataGrid.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace hotel {

QWidget *makeRecordNavigator(QWidget *parent, DataGrid *registerGrid, std::function<void()> moved)
{
    auto *navigator = new QWidget(parent);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *row = new QHBoxLayout(navigator);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const struct {
        const char *name;
        const char *tip;
        QStyle::StandardPixmap icon;
        bool (DataGrid::*move)();
    } buttons[] = {{"nbFirst", "首项", QStyle::SP_MediaSkipBackward, &DataGrid::first},
                   {"nbPrior", "前项", QStyle::SP_MediaSeekBackward, &DataGrid::prior},
                   {"nbNext", "后项", QStyle::SP_MediaSeekForward, &DataGrid::next},
                   {"nbLast", "末项", QStyle::SP_MediaSkipForward, &DataGrid::last}};
    for (const auto &b : buttons) {
        auto *button = new QToolButton(navigator);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(navigator->style()->standardIcon(b.icon));
        button->setFocusPolicy(Qt::NoFocus);
        const auto move = b.move;
        QObject::connect(button, &QToolButton::clicked, navigator, [registerGrid, move, moved] {
            if (registerGrid && (registerGrid->*move)())
                moved();
        });
        row->addWidget(button);
    }
    navigator->setVisible(registerGrid != nullptr);
    return navigator;
}

QPlainTextEdit *makeMemo(const QString &objectName, QWidget *parent, int height)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(height);
    return edit;
}

OkCancel addOkCancel(QHBoxLayout *row, QWidget *parent)
{
    OkCancel b{new QPushButton(QStringLiteral("确定"), parent), new QPushButton(QStringLiteral("取消"), parent)};
    b.ok->setObjectName(QStringLiteral("Button1"));
    b.ok->setIcon(parent->style()->standardIcon(QStyle::SP_DialogOkButton));
    b.cancel->setObjectName(QStringLiteral("Button2"));
    b.cancel->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *button : {b.ok, b.cancel}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(80);
        row->addWidget(button);
    }
    return b;
}

} // namespace hotel
