#pragma once
// The measurement units the host knows (points and millimetres), on the session.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IUnitOfMeasure;

class IMeasurementSystem : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMEASUREMENTSYSTEM.value };
    // -1 when no unit has the class.
    virtual int32_t Location(ClassID unitClass) const = 0;
    // Counted; null for an index out of range.
    virtual IUnitOfMeasure* QueryUnit(int32_t index) const = 0;
};

class IUnitOfMeasure : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUNITOFMEASURE.value };
    virtual double UnitsToPoints(double units) const = 0;
    virtual double PointsToUnits(double points) const = 0;
};
