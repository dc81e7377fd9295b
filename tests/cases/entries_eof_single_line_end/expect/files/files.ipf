.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Test
:h1.Test
:p.
:lines align=left.
:font facename=Courier size=10x10.
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   End
:esl.
:h2.End
:p.
:hp2. Group&colon. _group undefined,  Name&colon. End:ehp2.
:i1.End  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. End
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.FIRST.ZIP        1
:dd.First
:dt.LAST.ZIP         2
:dd.Last file
:edl.


:euserdoc.