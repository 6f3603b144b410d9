// The object pool: pre-made copies, growth when empty, the return rules and
// the instance's own return.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/pool/pool.h"

namespace UniPool {
namespace {

// The token counts its resets and notes whether its object was still on at that moment, which lets
// the tests check the order of steps in a return. The fixture registers both test types, then
// builds a pool around an inactive template, and the tests take tokens out and send them back
// through either the pool or the token itself.
class Token : public PoolInstance {
    PA_TYPE(Token, PoolInstance)
  public:
    int resets = 0;
    bool activeAtReset = false;
    void OnDestroy_Pool() override {
        ++resets;
        activeAtReset = gameObject()->activeSelf();
    }
};
PA_DEFINE_TYPE(Token, "test.Token", "test.Token") {}

class TokenPool : public Pool<Token> {
    PA_TYPE(TokenPool, PoolBase)
};
PA_DEFINE_TYPE(TokenPool, "test.TokenPool", "test.TokenPool") { TokenPool::DescribePool(b); }

class PoolTest : public ::testing::Test {
  protected:
    PoolTest() {
        UniFramework::Install();
        engine::RegisterType<Token>();
        engine::RegisterType<TokenPool>();
    }
    TokenPool* MakePool(int size) {
        auto* root = h.world().CreateObject("Pool");
        // The pool makes its copies on activation, so the root stays off until the template and
        // the size are set.
        root->SetActive(false);
        auto* model = h.world().CreateObject("Model", root)->AddComponent<Token>();
        auto* pool = root->AddComponent<TokenPool>();
        pool->model = engine::Handle<Token>(model);
        pool->size = size;
        root->SetActive(true);
        return pool;
    }
    engine::testing::Harness h;
};

TEST_F(PoolTest, MakesItsCopiesAtCreationAndGrowsWhenEmpty) {
    TokenPool* pool = MakePool(3);
    EXPECT_EQ(pool->PooledCount(), 3u);
    std::vector<Token*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->CreatePoolInstance());
    // Three requests use up the ready copies; the fourth finds none left, so one more is made and
    // size goes from 3 to 4.
    EXPECT_EQ(pool->size, 4);
    for (Token* t : out) {
        EXPECT_TRUE(t->gameObject()->activeSelf());
        EXPECT_FALSE(t->PoolInstanceIsDestroyed());
    }
    // The template itself is never handed out: it counts as returned and stays inactive.
    EXPECT_TRUE(pool->model->PoolInstanceIsDestroyed());
    EXPECT_FALSE(pool->model->gameObject()->activeSelf());
}

TEST_F(PoolTest, AReturnedCopyIsResetBeforeItGoesOffAndIsListedOnce) {
    TokenPool* pool = MakePool(1);
    Token* t = pool->CreatePoolInstance();
    // The count is compared with this earlier reading and not with zero, so resets made while the
    // pool was filled do not matter.
    int before = t->resets;
    t->transform()->set_localPosition({3, 4, 0});
    int fired = 0;
    t->onDestroyPoolInstance.Add([&] { ++fired; });
    t->DestroyPoolInstance();
    EXPECT_EQ(t->resets, before + 1);
    EXPECT_TRUE(t->activeAtReset);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    // A return also undoes the move to (3, 4, 0), so the next user does not inherit the old
    // position.
    EXPECT_EQ(t->transform()->localPosition().x, 0);
    EXPECT_TRUE(t->PoolInstanceIsDestroyed());
    t->DestroyPoolInstance();  // already back: not listed twice, the event fires again
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(pool->PooledCount(), 1u);
    pool->DestroyPoolInstance(pool->model.Get());  // the template cannot come back
    EXPECT_EQ(pool->PooledCount(), 1u);
    EXPECT_EQ(pool->CreatePoolInstance(), t);  // last in, first out
}

TEST_F(PoolTest, AnInstanceWithoutAPoolIsDestroyedAndStillReports) {
    auto* t = h.world().CreateObject("Loose")->AddComponent<Token>();
    engine::Handle<Token> handle(t);
    int fired = 0;
    t->onDestroyPoolInstance.Add([&] { ++fired; });
    t->DestroyPoolInstance();
    EXPECT_EQ(fired, 1);
    // The handle reads empty right after the call, with no frame step in between, so the raw
    // pointer must not be used from here on.
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace UniPool
