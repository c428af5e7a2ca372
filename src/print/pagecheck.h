#pragma once

#include <QVector>
#include <memory>

#include "print/printcheck.h"

class MeasuringPrintDevice;
struct GraduateRecord;

// The check of one page as the check of a class runs it, graduate after graduate: the printer
// that measures, and what each page kind finds the same for every graduate (the template and
// the settings do not change between two of them), worked out once and kept here.

std::unique_ptr<MeasuringPrintDevice> MeasuringDeviceFor(const CheckPrinter& printer);

class SharedPageLayouts {
  public:
    SharedPageLayouts();
    ~SharedPageLayouts();
    SharedPageLayouts(const SharedPageLayouts&) = delete;
    SharedPageLayouts& operator=(const SharedPageLayouts&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend QVector<CheckFinding> CheckPageOn(MeasuringPrintDevice&, PageKind, const PrintInputs&,
                                             const GraduateRecord&, int, SharedPageLayouts&);
};

// The findings of `page` for `record`, the graduate of `inputs.row` (1-based `graduate`).
QVector<CheckFinding> CheckPageOn(MeasuringPrintDevice& device, PageKind page,
                                  const PrintInputs& inputs, const GraduateRecord& record,
                                  int graduate, SharedPageLayouts& shared);
