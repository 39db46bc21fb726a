// The window's test suites. Each test file registers its own; the runner runs them all or
// the one that CTest names.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace qvr::gui::test {

struct Suite {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Suite>& Suites();

template <class TestObject>
bool RegisterSuite(const char* name) {
  Suites().push_back({name, [] { return std::make_unique<TestObject>(); }});
  return true;
}

}  // namespace qvr::gui::test
