// thread_local objects whose type has, or may have, a destructor: each must be refused.
#include <QRegularExpression>
#include <memory>
struct Plain { int value; };
thread_local Plain plain_without_statement;
static thread_local QRegularExpression expression("x");
thread_local std::unique_ptr<int> owned;
