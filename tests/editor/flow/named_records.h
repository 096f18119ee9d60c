#pragma once
// A list of records (palette entries, database entries) made from their names alone, for
// the fixtures of the command line and page tests.
#include <initializer_list>

#include "base/checked.h"

template <class T>
cVector<T> NamedRecords(std::initializer_list<const char*> names) {
  cVector<T> list;
  for (const char* name : names) {
    T entry;
    entry.m_strName = name;
    list.push_back(entry);
  }
  return list;
}
