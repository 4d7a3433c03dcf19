#include "EvenObjects.h"

#include "zellib_res.h"

Evener::Evener()
    : m_selector(ObjectsRegistrator2D::Create(*this, zvapi::zvControlUnknown, IDS_BASE_OBJECT)) {}

Evener::~Evener() { delete &m_selector; }
