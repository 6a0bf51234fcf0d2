// Helpers for the menu, shortcut, notice and dialog page tests: waiting for the workbench,
// reading the terminal, and picking a menu row by its label.
export async function waitForWorkbench(page) {
  await page.waitForFunction(() => window._editorInstance !== undefined && document.querySelector('.menu-item'));
}

// Clicks the title with the pointer, then the row whose label is the given text.
export async function chooseMenuEntry(page, menu, label) {
  await page.click(`.menu-item[data-menu="${menu}"]`);
  await page.locator('#menu-dropdown li[data-action-index]', { hasText: label }).first().click();
}

// The same by script, for dialogs that cover the top bar.
export function chooseMenuEntryByScript(page, menu, label) {
  return page.evaluate(([m, l]) => {
    document.querySelector(`.menu-item[data-menu="${m}"]`).click();
    const row = [...document.querySelectorAll('#menu-dropdown li[data-action-index]')]
      .find((li) => li.firstElementChild.textContent === l);
    row.click();
  }, [menu, label]);
}

export function terminalText(page) {
  return page.evaluate(() => document.getElementById('terminal-content')?.innerText.trim() ?? '');
}
