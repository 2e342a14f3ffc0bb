#pragma once
// The publication tree's observer: fills the tree when its panel shows and the session is
// connected.

#include "CObserver.h"

class inVORNPublicationTreeViewObserver : public CObserver {
public:
    explicit inVORNPublicationTreeViewObserver(Boss* boss) : CObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
};
