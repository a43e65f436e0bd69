// The QApplication that widget tests need: made when the tests run, not when they are only listed.
#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_.data()); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "ui_test";
    std::array<char*, 2> argv_ = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
