/*
 * Holds a bank value's text and reads its leading number on demand.
 */
#include "PolyType.h"

#include "NumberText.h"

PolyType::PolyType(std::string text) : m_text(std::move(text)) {}

PolyType::operator double() const { return numtext::leadingNumber(m_text); }
