#pragma once

#include "FXReportFaxSorter.h"
#include "model/fax/FXIncomingFax.h"

// Orders the faxes of an incoming-faxes report.
class FXIncomingFaxSorter final : public FXReportFaxSorter<FXIncomingFax> {
public:
    using FXReportFaxSorter::FXReportFaxSorter;
};
