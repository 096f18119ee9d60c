#pragma once
// The records of the list tests: one number each.

#include <vector>

#include "base/checked.h"

struct ListRec {
  int v = 0;
};

inline std::vector<int> Values(const cVector<ListRec>& records) {
  std::vector<int> values;
  for (const ListRec& r : records) values.push_back(r.v);
  return values;
}
