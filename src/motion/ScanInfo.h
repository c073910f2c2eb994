#ifndef SCANINFO_H
#define SCANINFO_H

// The description of a one-axis scan, kept with the view that shows it.
// The scan set-up fills in its fields.
class ScanInfo
{
public:
    ScanInfo() = default;
};

#endif
