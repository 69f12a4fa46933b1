#pragma once

#include <QDialog>

class QLineEdit;

namespace hotel {

// Asks for a node name: "节点名称" with 确定 (default) and 取消. An empty name is refused with
// "类型名称不能为空！" and the dialog stays open.
class TDLGenterCaption : public QDialog {
    Q_OBJECT
public:
    TDLGenterCaption(const QString &title, const QString &name, QWidget *parent = nullptr);
    // The typed name when confirmed, an empty text otherwise.
    static QString ask(const QString &title, const QString &name, QWidget *parent);
    QString name() const;

private:
    void confirm();
    QLineEdit *m_name;
};

} // namespace hotel
