# The str, list, dict and set methods a beginner meets, called with their arguments by position
# and by keyword, with and without the optional ones, over a few inputs (Arabic text among
# them). Each row starts with "@ ", names the call and shows its result with print() and with
# repr() (a method that changes its object shows the object after it), or the error it raised.
# The same program runs under CPython 3.11, whose output is the fixture beside it:
#   /usr/bin/python3.11 web/tests/support/method-table.py > web/tests/support/method-table.cpython.txt


def shown(value):
    # The order of a set of texts is the hash's, which CPython draws at random for each run.
    if isinstance(value, (set, frozenset)) and len(value) > 1 and not all(isinstance(item, int) for item in value):
        return f"{type(value).__name__} of {sorted(value, key=repr)!r}"
    return value


def named(value):
    if isinstance(value, (set, frozenset)) and len(value) > 1:
        return "{" + ", ".join(sorted(map(repr, value))) + "}"
    return repr(value)


def row(name, call):
    try:
        value = call()
    except Exception as error:
        print("@", name, "| raises", f"{type(error).__name__}:", error)
        return
    value = shown(value)
    print("@", name, "|", value, "|", repr(value))


def changed(name, make, method, *args, **keywords):
    def call():
        target = make()
        method_of = getattr(target, method)
        result = method_of(*args, **keywords) if keywords else method_of(*args)
        return shown(result), shown(target)
    row(name, call)


TEXTS = ["Hello World", "  مرحبا بالعالم  ", "a,b,,c", "السلام عليكم ورحمة الله", "line1\nline2\r\nline3\n", "١٢٣", "", "x\ty z",
         "😀 ol 😀l"]

for text in TEXTS:
    t = repr(text)
    for method in ["upper", "lower", "capitalize", "title", "swapcase", "casefold", "strip", "lstrip", "rstrip",
                   "split", "rsplit", "splitlines", "isdigit", "isalpha", "isalnum", "isspace", "isupper", "islower",
                   "istitle", "isnumeric", "isdecimal", "isidentifier", "expandtabs", "encode", "__len__"]:
        row(f"{t}.{method}()", lambda: getattr(text, method)())
    for sep in [",", " ", "ال", None]:
        row(f"{t}.split({sep!r})", lambda: text.split(sep))
        row(f"{t}.split({sep!r}, 1)", lambda: text.split(sep, 1))
        row(f"{t}.split(sep={sep!r}, maxsplit=1)", lambda: text.split(sep=sep, maxsplit=1))
        row(f"{t}.rsplit({sep!r}, 1)", lambda: text.rsplit(sep, 1))
        row(f"{t}.rsplit(sep={sep!r}, maxsplit=1)", lambda: text.rsplit(sep=sep, maxsplit=1))
        row(f"{t}.partition({sep!r})", lambda: text.partition(sep))
        row(f"{t}.rpartition({sep!r})", lambda: text.rpartition(sep))
    row(f"{t}.split(maxsplit=1)", lambda: text.split(maxsplit=1))
    row(f"{t}.splitlines(True)", lambda: text.splitlines(True))
    row(f"{t}.splitlines(keepends=True)", lambda: text.splitlines(keepends=True))
    for part in ["l", "ال", "o", ""]:
        for method in ["find", "rfind", "index", "rindex", "count", "startswith", "endswith"]:
            row(f"{t}.{method}({part!r})", lambda: getattr(text, method)(part))
            row(f"{t}.{method}({part!r}, 2)", lambda: getattr(text, method)(part, 2))
            row(f"{t}.{method}({part!r}, 1, -2)", lambda: getattr(text, method)(part, 1, -2))
        row(f"{t}.replace({part!r}, '*')", lambda: text.replace(part, "*"))
        row(f"{t}.replace({part!r}, '*', 1)", lambda: text.replace(part, "*", 1))
        row(f"{t}.strip({part!r})", lambda: text.strip(part))
        row(f"{t}.removeprefix({part!r})", lambda: text.removeprefix(part))
        row(f"{t}.removesuffix({part!r})", lambda: text.removesuffix(part))
    row(f"{t}.startswith(('H', 'ال'))", lambda: text.startswith(("H", "ال")))
    for width in [0, 20, 25]:
        for method in ["center", "ljust", "rjust"]:
            row(f"{t}.{method}({width})", lambda: getattr(text, method)(width))
            row(f"{t}.{method}({width}, 'ـ')", lambda: getattr(text, method)(width, "ـ"))
        row(f"{t}.zfill({width})", lambda: text.zfill(width))
    row(f"{t}.expandtabs(4)", lambda: text.expandtabs(4))
    row(f"{t}.expandtabs(tabsize=2)", lambda: text.expandtabs(tabsize=2))
    row(f"'-'.join(list({t}))", lambda: "-".join(list(text)))
    row(f"{t}.translate(str.maketrans('lا', 'Lأ'))", lambda: text.translate(str.maketrans("lا", "Lأ")))
    row(f"{t}[::-1]", lambda: text[::-1])
    row(f"{t}[1::2]", lambda: text[1::2])
    row(f"{t}[-2:1:-3]", lambda: text[-2:1:-3])
    row(f"{t}.encode('utf-8')", lambda: text.encode("utf-8"))

row("'{} {}'.format('a', 'ب')", lambda: "{} {}".format("a", "ب"))
row("'{name}: {n:>5}'.format(name='سارة', n=3)", lambda: "{name}: {n:>5}".format(name="سارة", n=3))
row("'{0!r:^10}'.format('ب')", lambda: "{0!r:^10}".format("ب"))
row("'{x}'.format_map({'x': 'ص'})", lambda: "{x}".format_map({"x": "ص"}))
row("', '.join(['أ', 'ب'])", lambda: ", ".join(["أ", "ب"]))
row("', '.join([1, 2])", lambda: ", ".join([1, 2]))
row("'abc'.center(8, '**')", lambda: "abc".center(8, "**"))
row("'abc'.index('z')", lambda: "abc".index("z"))
row("'abc'.split('')", lambda: "abc".split(""))
row("'abc'.split(',', '1')", lambda: "abc".split(",", "1"))
row("'abc'.replace('b', 'x', count=1)", lambda: "abc".replace("b", "x", count=1))

LISTS = [lambda: ["ب", "أ", "ج"], lambda: [3, 1, 2, 1], lambda: ["a", 1, None, ("t", "ت")], lambda: []]

for make in LISTS:
    name = repr(make())
    for method, args, keywords in [
        ("append", ("د",), {}), ("extend", (["x", "ي"],), {}), ("extend", ("نص",), {}), ("insert", (1, "و"),  {}),
        ("insert", (-1, "و"), {}), ("insert", (10, "و"), {}), ("insert", ("و", 1), {}), ("insert", (1.0, "و"), {}),
        ("remove", ("أ",), {}), ("remove", (1,), {}), ("pop", (), {}), ("pop", (0,), {}), ("pop", (-1,), {}),
        ("pop", ("0",), {}), ("pop", (), {"index": 0}), ("clear", (), {}), ("index", ("ج",), {}), ("index", (1,), {}),
        ("index", (1, 2), {}), ("index", (1, 0, 2), {}), ("count", (1,), {}), ("count", ("أ",), {}), ("reverse", (), {}),
        ("copy", (), {}), ("sort", (), {}), ("sort", (), {"reverse": True}), ("sort", (), {"key": str}),
        ("sort", (), {"key": str, "reverse": True}), ("sort", (str,), {}), ("__len__", (), {}),
    ]:
        call = ", ".join([repr(a) for a in args] + [f"{k}={v.__name__ if callable(v) else repr(v)}" for k, v in keywords.items()])
        changed(f"{name}.{method}({call})", make, method, *args, **keywords)
    row(f"sorted({name})", lambda: sorted(make()))
    row(f"{name} + ['ز']", lambda: make() + ["ز"])
    row(f"{name} * 2", lambda: make() * 2)
    row(f"{name}[1:]", lambda: make()[1:])
    row(f"{name}[::-1]", lambda: make()[::-1])
    row(f"{name}['1']", lambda: make()["1"])
    row(f"str({name})", lambda: str(make()))

DICTS = [lambda: {"اسم": "سارة", "عمر": 12}, lambda: {1: "one", (2, 3): ["a"], "k": None}, lambda: {}]

for make in DICTS:
    name = repr(make())
    for method, args, keywords in [
        ("keys", (), {}), ("values", (), {}), ("items", (), {}), ("get", ("اسم",), {}), ("get", ("x",), {}),
        ("get", ("x", "لا"), {}), ("get", (1,), {}), ("setdefault", ("x",), {}), ("setdefault", ("x", 0), {}),
        ("setdefault", ("اسم", "ليلى"), {}), ("pop", ("اسم",), {}), ("pop", ("x",), {}), ("pop", ("x", "لا"), {}),
        ("popitem", (), {}), ("update", ({"x": "س"},), {}), ("update", (), {"x": "س", "y": 2}),
        ("update", ([("x", 1), ("ص", 2)],), {}), ("update", ({"اسم": "هدى"},), {"عمر": 13}), ("clear", (), {}),
        ("copy", (), {}), ("__len__", (), {}),
    ]:
        call = ", ".join([repr(a) for a in args] + [f"{k}={v!r}" for k, v in keywords.items()])
        changed(f"{name}.{method}({call})", make, method, *args, **keywords)
    row(f"list({name}.keys())", lambda: list(make().keys()))
    row(f"list({name}.items())", lambda: list(make().items()))
    row(f"sorted({name}.keys(), key=str)", lambda: sorted(make().keys(), key=str))
    row(f"{name} | {{'ن': 1}}", lambda: make() | {"ن": 1})
    row(f"str({name}.items())", lambda: str(make().items()))
    row(f"{name}['x']", lambda: make()["x"])

row("dict.fromkeys(['أ', 'ب'])", lambda: dict.fromkeys(["أ", "ب"]))
row("dict.fromkeys(['أ', 'ب'], 0)", lambda: dict.fromkeys(["أ", "ب"], 0))
row("dict.fromkeys('ab', value=[])", lambda: dict.fromkeys("ab", value=[]))
row("dict(اسم='سارة', عمر=12)", lambda: dict(اسم="سارة", عمر=12))
row("dict(zip(['أ', 'ب'], [1, 2]))", lambda: dict(zip(["أ", "ب"], [1, 2])))
row("{'a': 1}.keys() & {'a', 'b'}", lambda: {"a": 1}.keys() & {"a", "b"})
row("{'ب': 1}.keys() | {'ب'}", lambda: {"ب": 1}.keys() | {"ب"})
row("{'a': 1}.items() - set()", lambda: {"a": 1}.items() - set())
row("reversed({'a': 1}.keys())", lambda: list(reversed({"a": 1}.keys())))

SETS = [lambda: {3, 1, 2}, lambda: {"ب"}, lambda: {"أ", "ب", "ج"}, lambda: set()]

for make in SETS:
    name = named(make())
    for method, args in [
        ("add", ("د",)), ("add", (1,)), ("remove", ("ب",)), ("remove", (1,)), ("discard", ("ب",)), ("discard", (9,)),
        ("pop", ()), ("clear", ()), ("copy", ()), ("union", ({"ب", 4},)), ("union", ([5], "نص")),
        ("intersection", ({"ب", 1},)), ("intersection", ({1}, {1, 2})), ("difference", ({"ب", 1},)),
        ("difference", ([1], [2])), ("symmetric_difference", ({"ب", 9},)), ("update", ({"س"}, [7])),
        ("intersection_update", ({1, "ب"},)), ("difference_update", ({1, "ب"},)),
        ("symmetric_difference_update", ({1, "ص"},)), ("issubset", ({1, 2, 3, "ب"},)), ("issuperset", ({1},)),
        ("isdisjoint", ({"ب"},)), ("isdisjoint", ([9],)), ("__len__", ()),
    ]:
        if method == "pop" and len(make()) > 1:
            continue  # which item a set gives up is its order's
        changed(f"{name}.{method}({', '.join(map(named, args))})", make, method, *args)
    row(f"sorted({name}, key=str)", lambda: sorted(make(), key=str))
    row(f"{name} | {{'ن'}}", lambda: make() | {"ن"})
    row(f"{name} & {{1, 'ب'}}", lambda: make() & {1, "ب"})
    row(f"{name} - {{1}}", lambda: make() - {1})
    row(f"{name} ^ {{1, 'ب'}}", lambda: make() ^ {1, "ب"})
    row(f"{name} <= {{1, 2, 3}}", lambda: make() <= {1, 2, 3})
    row(f"'ب' in {name}", lambda: "ب" in make())
    row(f"frozenset({name})", lambda: frozenset(make()))

row("set('سلام')", lambda: set("سلام"))
row("{1}.add()", lambda: {1}.add())
row("set().union(other=[1])", lambda: set().union(other=[1]))
row("{'ب'}", lambda: {"ب"})
row("str({'ب'})", lambda: str({"ب"}))
row("{1, 2} == frozenset({2, 1})", lambda: {1, 2} == frozenset({2, 1}))
