#pragma once

#include "qthalmaractionelement.h"

// A programmable key of the panel: an action on a list of elements when the operator presses it.
class QtHalmarPrzyciskProgramowalny : public QtHalmarActionElement
{
public:
    QtHalmarPrzyciskProgramowalny(const QtHalmarConfig* config, int id, Hardware::EventType action)
        : QtHalmarActionElement(config, id, action)
    {
    }
};
