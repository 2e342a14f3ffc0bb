#pragma once
// The base of a plug-in's tip (ITip): it answers the tip text of the widget whose boss it is on.
//
//   class MyTip : public AbstractTip {
//   public:
//       using AbstractTip::AbstractTip;
//       PMString GetTipText(const PMPoint&) override { return PMString(u"…", false); }
//   };

#include "CPMUnknown.h"
#include "ITip.h"

class AbstractTip : public CPMUnknown<ITip> {
public:
    explicit AbstractTip(Boss* boss) : CPMUnknown<ITip>(boss) {}
};
