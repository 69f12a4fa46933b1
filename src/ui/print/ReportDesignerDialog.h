#pragma once

#include "ui/print/ReportData.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace hotel {

// The report designer: the template's HTML on the left, the filled result on the right (refreshed
// as one types), the variables and fields to insert above. Saves to Qr/<name>.html.
class ReportDesignerDialog : public QDialog {
    Q_OBJECT
public:
    ReportDesignerDialog(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets,
                         QWidget *parent = nullptr);

    QString templateText() const;
    void setTemplateText(const QString &text);
    bool isModified() const { return m_modified; }
    bool wasSaved() const { return m_saved; }

    // Writes the template; false (with the message shown) when it could not be written.
    bool save();
    // Updates the preview at once (it otherwise follows typing after a short pause).
    void refreshPreview();

public slots:
    void reject() override;

private:
    bool confirmLeave();
    void fillFieldTree();
    void insertTag(QTreeWidgetItem *item);
    void showPrintPreview();

    QString m_name;
    ReportVariables m_variables;
    QList<ReportDataset> m_datasets;
    QPlainTextEdit *m_editor = nullptr;
    QTextBrowser *m_preview = nullptr;
    QTreeWidget *m_fields = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_timer = nullptr;
    bool m_modified = false;
    bool m_saved = false;
};

} // namespace hotel
