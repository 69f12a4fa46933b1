#pragma once

#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"

#include <QList>
#include <QString>

namespace hotel {

// While it lives, print jobs and designer calls are recorded instead of shown, so windows can be
// driven headless: their print and design buttons run, and the filled reports can be checked.
class PrintCapture {
public:
    struct Printed {
        PrintJob job;
        PrintOptions options;
    };
    struct Designed {
        QString templateName;
        ReportVariables variables;
        QList<ReportDataset> datasets;
    };

    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture &) = delete;
    PrintCapture &operator=(const PrintCapture &) = delete;

    const QList<Printed> &printed() const { return m_printed; }
    const QList<Designed> &designed() const { return m_designed; }
    void clear();

private:
    PrintInterceptor m_previousPrint;
    DesignInterceptor m_previousDesign;
    QList<Printed> m_printed;
    QList<Designed> m_designed;
};

} // namespace hotel
