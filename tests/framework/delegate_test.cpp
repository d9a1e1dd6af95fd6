/*
 * Checks fw::Delegate from the caller's side: when two delegates count as equal, which target a
 * call reaches, and what a call does when there is nothing left to run. The first two tests loop
 * over tables, so another way of binding is covered by adding a row. The others look at results
 * and forwarded arguments, state shared between copies, empty delegates, and delegates bound to an
 * eng::Object that is destroyed before the call.
 */
#include "framework/core/delegate.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using IntHandler = fw::Delegate<void(int&)>;

struct Base {
    virtual ~Base() = default;
    void AddOne(int& x) { x += 1; }
    // Same body as AddOne on purpose: identical code must still give a distinct identity.
    void AlsoAddOne(int& x) { x += 1; }
    virtual void Virtual(int& x) { x += 10; }
    void Peek(int& x) const { x = seen; }
    int seen = 42;
};

struct Derived : Base {
    // Adds 20 where Base adds 10, so the result tells which body ran.
    void Virtual(int& x) override { x += 20; }
};

// Base is not the first base here, so a Multi* and the Base* to the same object are different addresses.
struct Padding {
    virtual ~Padding() = default;
    // The field and the virtual destructor keep Padding from being an empty class, which could
    // otherwise share its address with Base inside Multi.
    long long pad = 0;
};
struct Multi : Padding, Base {};

void AddHundred(int& x) {
    x += 100;
}
// The free-function twin of AlsoAddOne: two functions with one body must still compare as
// different targets.
void AlsoAddHundred(int& x) {
    x += 100;
}

TEST(DelegateTest, IdentityTable) {
    Base a;
    Base b;
    Derived d;
    Derived* derived = &d;
    Base* derivedAsBase = &d;
    Multi multi;
    const Base* constA = &a;
    auto lambda = [](int& x) { x += 1000; };
    // Made once and then copied, because the identity of a callable belongs to one FromCallable
    // call and not to the lambda. The table expects this pair to be equal and two separate
    // FromCallable results from the same lambda to differ.
    const IntHandler callable = IntHandler::FromCallable(lambda);
    const IntHandler callableCopy = callable;

    struct Case {
        const char* name;
        IntHandler left;
        IntHandler right;
        bool equal;
    };
    // Several rows reach one object through pointers of different static types. For multi, the
    // Multi* and the Base* hold different addresses, yet the delegates must match, so identity has
    // to be taken after the conversion to Base.
    const std::vector<Case> cases = {
        {"same object, same method", IntHandler::Bind<&Base::AddOne>(&a), IntHandler::Bind<&Base::AddOne>(&a), true},
        {"same object, other method", IntHandler::Bind<&Base::AddOne>(&a), IntHandler::Bind<&Base::AlsoAddOne>(&a),
         false},
        {"other object, same method", IntHandler::Bind<&Base::AddOne>(&a), IntHandler::Bind<&Base::AddOne>(&b),
         false},
        {"derived and base pointer to one object", IntHandler::Bind<&Base::AddOne>(derived),
         IntHandler::Bind<&Base::AddOne>(derivedAsBase), true},
        {"second base through the derived and the base pointer", IntHandler::Bind<&Base::AddOne>(&multi),
         IntHandler::Bind<&Base::AddOne>(static_cast<Base*>(&multi)), true},
        {"virtual method, same object", IntHandler::Bind<&Base::Virtual>(&d), IntHandler::Bind<&Base::Virtual>(&d),
         true},
        {"const and non-const pointer to one object", IntHandler::Bind<&Base::Peek>(constA),
         IntHandler::Bind<&Base::Peek>(&a), true},
        {"same free function", IntHandler::FromFunction<&AddHundred>(), IntHandler::FromFunction<&AddHundred>(), true},
        {"other free function", IntHandler::FromFunction<&AddHundred>(), IntHandler::FromFunction<&AlsoAddHundred>(),
         false},
        {"free function and method", IntHandler::FromFunction<&AddHundred>(), IntHandler::Bind<&Base::AddOne>(&a),
         false},
        {"callable and its copy", callable, callableCopy, true},
        {"two callables from one lambda", IntHandler::FromCallable(lambda), IntHandler::FromCallable(lambda), false},
        {"empty and empty", IntHandler(), IntHandler(), true},
        {"empty and bound", IntHandler(), IntHandler::Bind<&Base::AddOne>(&a), false},
        {"bound to null is empty", IntHandler::Bind<&Base::AddOne>(static_cast<Base*>(nullptr)), IntHandler(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Both operand orders are compared, so an operator== that treats its sides differently
        // fails here.
        EXPECT_EQ(c.right == c.left, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(DelegateTest, CallsTheBoundTarget) {
    Base a;
    Derived d;
    Multi multi;
    // Differs from the 9 in multi and the default 42, so Peek shows whose field was read.
    a.seen = 5;
    multi.seen = 9;
    struct Case {
        const char* name;
        IntHandler handler;
        int expected;
    };
    // Every call starts from 1. AddOne gives 2, Derived::Virtual 1 + 20 = 21, AddHundred 101 and
    // the lambda 1 * 3 = 3, while Peek overwrites the 1 with the object's seen.
    const std::vector<Case> cases = {
        {"method", IntHandler::Bind<&Base::AddOne>(&a), 2},
        {"virtual method dispatches on the object", IntHandler::Bind<&Base::Virtual>(static_cast<Base*>(&d)), 21},
        {"const method", IntHandler::Bind<&Base::Peek>(static_cast<const Base*>(&a)), 5},
        {"method of a second base", IntHandler::Bind<&Base::Peek>(&multi), 9},
        {"free function", IntHandler::FromFunction<&AddHundred>(), 101},
        {"callable", IntHandler::FromCallable([](int& x) { x *= 3; }), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int value = 1;
        // Stops at an empty handler, whose call would throw instead of giving a value to compare.
        ASSERT_TRUE(static_cast<bool>(c.handler));
        c.handler(value);
        EXPECT_EQ(value, c.expected);
    }
}

// A null Target does not mean an empty delegate: free functions and callables report null too,
// since neither was bound to an object.
TEST(DelegateTest, TargetIsTheBoundObjectOnly) {
    Base a;
    EXPECT_EQ(IntHandler::Bind<&Base::AddOne>(&a).Target(), &a);
    EXPECT_EQ(IntHandler::FromFunction<&AddHundred>().Target(), nullptr);
    EXPECT_EQ(IntHandler::FromCallable([](int&) {}).Target(), nullptr);
    EXPECT_EQ(IntHandler().Target(), nullptr);
}

TEST(DelegateTest, ReturnsValuesAndForwardsArguments) {
    struct Joiner {
        std::string prefix;
        std::string Join(const std::string& text, int times) const {
            std::string out = prefix;
            for (int i = 0; i < times; ++i) out += text;
            return out;
        }
    };
    // The object is const, so Bind has to accept a pointer to const together with a const method.
    const Joiner joiner{">"};
    auto join = fw::Delegate<std::string(const std::string&, int)>::Bind<&Joiner::Join>(&joiner);
    EXPECT_EQ(join("ab", 3), ">ababab");

    auto size = fw::Delegate<size_t(const std::string&)>::FromCallable([](const std::string& s) { return s.size(); });
    EXPECT_EQ(size("four"), 4u);
}

TEST(DelegateTest, CopiesOfACallableShareItsState) {
    int calls = 0;
    // n lives inside the callable, while calls is outside and counts every run. If copying a
    // delegate cloned the callable, copy() would return 1 although calls still reached 2.
    auto counter = fw::Delegate<int()>::FromCallable([&calls, n = 0]() mutable {
        ++calls;
        return ++n;
    });
    auto copy = counter;
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(calls, 2);
}

TEST(DelegateTest, EmptyDelegateIsFalseAndThrowsWhenCalled) {
    IntHandler empty;
    EXPECT_FALSE(static_cast<bool>(empty));
    int value = 0;
    EXPECT_THROW(empty(value), std::bad_function_call);
    EXPECT_EQ(value, 0);
}

// A scene thing: the delegate holds its life token.
struct Coin : eng::Object {
    void Collect(int& x) { x += value; }
    int Value() const { return value; }
    int& Slot() { return value; }
    int value = 5;
};

TEST(DelegateTest, CallingADelegateWhoseObjectIsGoneIsALoggedNoOp) {
    eng::LogCapture log;
    auto coin = std::make_unique<Coin>();
    const IntHandler collect = IntHandler::Bind<&Coin::Collect>(coin.get());
    const IntHandler copy = collect;
    const auto value = fw::Delegate<int()>::Bind<&Coin::Value>(coin.get());
    const auto slot = fw::Delegate<int&()>::Bind<&Coin::Slot>(coin.get());
    // Read while the coin exists and later compared as a plain address, without being
    // dereferenced.
    void* const target = collect.Target();
    int total = 0;
    collect(total);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(value(), 5);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // From here on the four delegates outlive their object.
    coin.reset();
    collect(total);
    copy(total);
    EXPECT_EQ(total, 5) << "nothing ran";
    EXPECT_EQ(value(), 0) << "a value result is value-initialised";
    // There is no default object a reference could name, so this call throws the same exception as
    // an empty delegate.
    EXPECT_THROW(slot(), std::bad_function_call) << "a reference result has nothing to refer to";
    // One error for each call after the reset: collect, copy, value and slot. The call that throws
    // is logged as well.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("A delegate bound to a destroyed", eng::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("Coin", eng::LogLevel::Error)) << log.Text();
    // The identity outlives the object, so a late Unsubscribe still finds what Subscribe added.
    EXPECT_EQ(collect.Target(), target);
    EXPECT_TRUE(collect == copy);
}

}  // namespace
