// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorvex::testing_support {

// Names each row of a table test after its `name` member, so a failure says which row broke:
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, testing::ValuesIn(rows), RowName{});
struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

} // namespace quorvex::testing_support
