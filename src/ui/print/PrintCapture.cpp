/*
 * Installs recording interceptors when constructed and keeps the ones they replaced; the
 * destructor restores those. In between, every print job and designer call is appended to the two
 * lists. A captured print reports success with an empty path, and a captured design reports
 * nothing saved.
 */
#include "ui/print/PrintCapture.h"

namespace hotel {

PrintCapture::PrintCapture()
{
    m_previousPrint = setPrintInterceptor([this](const PrintJob &job, const PrintOptions &options) {
        m_printed << Printed{job, options};
        return hotel::Printed::of(QString());
    });
    m_previousDesign = setDesignInterceptor(
        [this](const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets) {
            m_designed << Designed{templateName, variables, datasets};
            return false;
        });
}

PrintCapture::~PrintCapture()
{
    // The previous interceptors are put back even if they were empty, so nested captures unwind in
    // order.
    setPrintInterceptor(m_previousPrint);
    setDesignInterceptor(m_previousDesign);
}

void PrintCapture::clear()
{
    m_printed.clear();
    m_designed.clear();
}

} // namespace hotel
