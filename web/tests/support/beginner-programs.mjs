// Beginner programs of the kinds learners bring from books and the web, each with the lines it
// reads through input() and what CPython 3.11 writes for them (python3 prog.py < input).
// They read with input() without a prompt text: CPython would write a prompt to the output,
// where the runner shows it in the dialog instead.
export const BEGINNER_PROGRAMS = [
  {
    name: 'a class with a main guard, reading its input',
    source: String.raw`class Account:
    count = 0

    def __init__(self, owner, balance=0):
        self.owner = owner
        self.balance = balance
        Account.count += 1

    def deposit(self, amount):
        if amount <= 0:
            raise ValueError("amount must be positive")
        self.balance += amount
        return self.balance

    def __repr__(self):
        return f"Account({self.owner!r}, {self.balance})"


def main():
    owner = input()
    account = Account(owner)
    for _ in range(int(input())):
        try:
            account.deposit(int(input()))
        except ValueError as error:
            print("refused:", error)
    print(account)
    print(type(account).__module__, type(account).__qualname__, Account.count)
    print(str(type(account)))


if __name__ == "__main__":
    main()
`,
    input: ['Salma', '3', '50', '-5', '20'],
    stdout: 'refused: amount must be positive\nAccount(\'Salma\', 70)\n__main__ Account 1\n<class \'__main__.Account\'>\n',
    stderr: '',
  },
  {
    name: 'a closure, a decorator, comprehensions, the keywords of print',
    source: String.raw`def counter(start=0):
    count = start

    def step(by=1):
        nonlocal count
        count += by
        return count

    return step


def logged(fn):
    def wrapper(*args, **kwargs):
        print(f"-> {fn.__name__}{args}", end="")
        if kwargs:
            print("", kwargs, end="")
        print()
        result = fn(*args, **kwargs)
        print(f"<- {result!r}")
        return result
    wrapper.__name__ = fn.__name__
    return wrapper


@logged
def area(w, h=1, unit="m"):
    return f"{w * h} {unit}2"


tick = counter(10)
tick()
tick(5)
print("count:", tick())
area(3, 4)
area(2, unit="cm")
print(area.__name__, [counter()() for _ in range(3)], sep=" | ")
squares = {n: n * n for n in range(1, 6) if n % 2}
print(squares, sorted(squares, key=lambda k: -squares[k]))
print(*map(lambda x: x / 2, [1, 2, 3]), sep=", ")
`,
    input: [],
    stdout: 'count: 17\n-> area(3, 4)\n<- \'12 m2\'\n-> area(2,) {\'unit\': \'cm\'}\n<- \'2 cm2\'\narea | [1, 1, 1]\n{1: 1, 3: 9, 5: 25} [5, 3, 1]\n0.5, 1.0, 1.5\n',
    stderr: '',
  },
  {
    name: 'a competitive-programming reader that writes through sys.stdout.write, a count on stderr',
    source: String.raw`import sys

def solve():
    t = int(input())
    answers = []
    for case in range(1, t + 1):
        n, k = map(int, input().split())
        a = list(map(int, input().split()))
        assert len(a) == n
        best = max(sum(a[i:i + k]) for i in range(n - k + 1))
        answers.append(f"Case #{case}: {best}")
    sys.stdout.write("\n".join(answers))
    sys.stdout.write("\n")
    print(len(answers), "cases", file=sys.stderr)

solve()
`,
    input: ['3', '5 2', '1 2 3 4 5', '4 4', '-1 -2 -3 -4', '6 3', '3 -1 4 1 -5 9'],
    stdout: 'Case #1: 9\nCase #2: -10\nCase #3: 6\n',
    stderr: '3 cases\n',
  },
  {
    name: 'a grid read line by line, formatting and arithmetic, print and write mixed',
    source: String.raw`import sys
n = int(input())
grid = [input().split() for _ in range(n)]
for row in grid:
    sys.stdout.write(" ".join(reversed(row)) + "\n")
total = 0
for i, row in enumerate(grid):
    for j, cell in enumerate(row):
        if i == j:
            total += int(cell)
print("diagonal", total)
words = input().strip().split(",")
print(sorted(set(w.strip().lower() for w in words)))
print("%5.2f|%-6s|%03d" % (3.14159, "ab", 7))
print(f"{1/3:.4f} {2**70} {10 // 3} {-7 % 3} {round(2.5)} {round(3.5)}")
sys.stdout.write(str(divmod(17, 5)))
sys.stdout.write("\n")
`,
    input: ['3', '1 2 3', '4 5 6', '7 8 9', 'Pear, apple,pear , Fig'],
    stdout: '3 2 1\n6 5 4\n9 8 7\ndiagonal 15\n[\'apple\', \'fig\', \'pear\']\n 3.14|ab    |007\n0.3333 1180591620717411303424 3 2 2 4\n(3, 2)\n',
    stderr: '',
  },
];
